#pragma once
// A property bag kept in a QVariantMap, for hosts that save their window
// descriptions themselves (and for tests). Defaults are not stored.

#include "IPropertyBag.h"

#include <QVariantMap>

namespace pixmosa {

class VariantMapPropertyBag : public IPropertyBag {
public:
    VariantMapPropertyBag() = default;
    explicit VariantMapPropertyBag(QVariantMap values) : m_values(std::move(values)) {}

    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const override {
        return m_values.value(name, defaultValue);
    }

    void WriteProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue) override {
        if (value == defaultValue)
            m_values.remove(name);
        else
            m_values.insert(name, value);
    }

    const QVariantMap& Values() const { return m_values; }

private:
    QVariantMap m_values;
};

} // namespace pixmosa
