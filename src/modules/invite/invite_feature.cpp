/*
 * Describes the invite page as one feature: a single /invite route whose binding registers
 * InviteController lazily.
 */
#include "invite_feature.h"

#include "modules/invite/invite_controller.h"

Feature inviteFeature()
{
    Feature feature(QStringLiteral("Queyan.Invite"));
    feature.routes = {
        feature.route(QStringLiteral("/invite"), QStringLiteral("邀请好友"), QStringLiteral("InvitePage"),
            {makeBinding({bind::lazy<InviteController>()})}),
    };
    return feature;
}
