/*
 * Describes the word-book feature, whose one startup service puts a flag, initially false, into
 * the registry; users must look it up by the same tag, CustomWordbookChanges::flagTag.
 */
#include "wordbook_domain.h"

#include "domain/wordbook/custom_wordbook_changes.h"
#include "framework/observable.h"
#include "framework/registry.h"

Feature wordbookDomain()
{
    Feature domain(QStringLiteral("Queyan.Domain.Wordbook"));
    domain.services = {
        AppService::call(StartupSlot::core(145),
                         [] {
                             Registry::instance().put<ObservableBool>(
                                 new ObservableBool(false), {.tag = QLatin1String(CustomWordbookChanges::flagTag)});
                         }),
    };
    return domain;
}
