/*
 * Keeps the program's one installed MediaDevice in a function-local static. When none is
 * installed, a NoDevice that refuses everything is used in its place. Installing a device first
 * closes the previous one, so its playback stops.
 */
#include "media/MediaDevice.h"

namespace qm {

namespace {

class NoDevice final : public MediaDevice {
public:
    explicit NoDevice(const QString& reason)
        : m_reason(reason)
    {
    }
    FileResult<> Open(MediaType, const QString&) override { return FileFailure{m_reason}; }
    FileResult<> Play() override { return FileFailure{m_reason}; }
    std::optional<qint64> Length() const override { return std::nullopt; }
    std::optional<qint64> Position() const override { return std::nullopt; }
    bool Playing() const override { return false; }
    void CloseAll() override {}

private:
    QString m_reason;
};

std::unique_ptr<MediaDevice>& Installed()
{
    static std::unique_ptr<MediaDevice> device;
    return device;
}

} // namespace

std::unique_ptr<MediaDevice> RefusingMediaDevice(const QString& reason)
{
    return std::make_unique<NoDevice>(reason);
}

MediaDevice& TheMediaDevice()
{
    static NoDevice none(QStringLiteral("No media device is available."));
    if (auto& device = Installed())
        return *device;
    return none;
}

void SetMediaDevice(std::unique_ptr<MediaDevice> device)
{
    // The old device is closed before it is replaced and destroyed, so nothing it was playing
    // keeps sounding.
    if (auto& old = Installed())
        old->CloseAll();
    Installed() = std::move(device);
}

bool MediaDeviceInstalled()
{
    return bool(Installed());
}

bool MediaPlayerPresent()
{
    // Any NoDevice counts as absent, including one that LoadPlaybackDevice installed because the
    // library was missing.
    return !dynamic_cast<const NoDevice*>(&TheMediaDevice());
}

} // namespace qm
