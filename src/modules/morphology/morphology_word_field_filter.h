#pragma once

#include "base/text_edit_value.h"
#include "domain/morphology/morphology_input_formatter.h"

#include <QObject>
#include <qqmlintegration.h>

// The morphology word field's filter as an input formatter of `UnifiedSearchBar`.
class MorphologyWordFieldFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void apply(QObject *field) const { formatTextField(field, &MorphologyInputFormatter::formatEditUpdate); }
};
