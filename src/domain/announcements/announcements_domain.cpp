/*
 * Builds the feature that declares the announcement service as on demand, with a root start-up
 * slot.
 */
#include "announcements_domain.h"

#include "domain/announcements/announcement_service.h"

Feature announcementsDomain()
{
    Feature domain(QStringLiteral("Queyan.Domain.Announcements"));
    domain.services = {AppService::onDemand<AnnouncementService>(StartupSlot::root(30))};
    return domain;
}
