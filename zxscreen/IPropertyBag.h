#pragma once
// The host's store of a placed control's saved properties: named values,
// each read with the default that stands for "not stored".

#include <QString>
#include <QVariant>

namespace pixmosa {

class IPropertyBag {
public:
    virtual ~IPropertyBag() = default;
    // The stored value of `name`, or `defaultValue` when none is stored.
    virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const = 0;
    // Stores `value` under `name`; a value equal to `defaultValue` may be
    // left out of the store.
    virtual void WriteProperty(const QString& name, const QVariant& value,
                               const QVariant& defaultValue) = 0;
};

} // namespace pixmosa
