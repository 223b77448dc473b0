#include "media/MediaDevice.h"

namespace qm {

namespace {

class NoDevice final : public MediaDevice {
public:
    bool Open(MediaType, const QString&, QString& reason) override
    {
        reason = QStringLiteral("No media device is available.");
        return false;
    }
    bool Play(QString& reason) override
    {
        reason = QStringLiteral("No media device is available.");
        return false;
    }
    std::optional<qint64> Length() const override { return std::nullopt; }
    std::optional<qint64> Position() const override { return std::nullopt; }
    bool Playing() const override { return false; }
    void CloseAll() override {}
};

std::unique_ptr<MediaDevice>& Installed()
{
    static std::unique_ptr<MediaDevice> device;
    return device;
}

} // namespace

MediaDevice& TheMediaDevice()
{
    static NoDevice none;
    if (auto& device = Installed())
        return *device;
    return none;
}

void SetMediaDevice(std::unique_ptr<MediaDevice> device)
{
    if (auto& old = Installed())
        old->CloseAll();
    Installed() = std::move(device);
}

bool MediaDeviceInstalled()
{
    return bool(Installed());
}

} // namespace qm
