#pragma once

#include <QJSValue>
#include <QMetaProperty>
#include <QMetaType>
#include <QVariantMap>

// Lets QML give a Q_GADGET record as an object literal, one at a time or as
// a list (`property list<learningTipData> tips: [{title: "…", icon: "…"}]`),
// as scenes and tests do; a view fed by its controller gets the record itself.
// Qt 6.4 builds no value type from a script object, so the record registers
// conversions from one. Put the macro after the record, in its header:
//
//   QY_RECORD_LITERAL(LearningTipData)                      // writable properties by name
//   QY_RECORD_LITERAL_READ(SentenceReconstructionData, read) // T read(const QVariantMap &)
namespace RecordLiteral {
// Each writable property of T whose name the object holds; keys of no
// property are ignored.
template<typename T> T byProperties(const QVariantMap &object)
{
    T record;
    const QMetaObject &meta = T::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const auto value = object.constFind(QString::fromLatin1(property.name()));
        if (value != object.cend())
            property.writeOnGadget(&record, *value);
    }
    return record;
}

template<typename T> bool allow(T (*read)(const QVariantMap &))
{
    QMetaType::registerConverter<QVariantMap, T>(read);
    QMetaType::registerConverter<QJSValue, T>(
        [read](const QJSValue &value) { return read(value.toVariant().toMap()); });
    return true;
}
} // namespace RecordLiteral

// The header is part of its library's meta-object code, which QML's type
// registration links in: the conversions are there before any QML runs.
#define QY_RECORD_LITERAL(T)                                                                                           \
    inline const bool qyRecordLiteral##T = RecordLiteral::allow<T>(&RecordLiteral::byProperties<T>);
#define QY_RECORD_LITERAL_READ(T, read) inline const bool qyRecordLiteral##T = RecordLiteral::allow<T>(read);
