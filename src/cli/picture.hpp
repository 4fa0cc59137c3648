#pragma once
// Pictures for --png: a square canvas of --size pixels, painted and written as PNG.

#include "cli/arguments.hpp"
#include "render/canvas.hpp"

#include <QGuiApplication>

#include <functional>
#include <memory>

namespace mirov::cli {

// A windowless application: Qt reads image formats and fonts only with one.
class OffscreenApplication {
public:
    OffscreenApplication();
    ~OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    int argc_ = 1;
    char name_[10] = "mirov-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// Paints a canvas of --size pixels (defaultSize without it) and writes it to --png.
void writePicture(const Arguments& args, int defaultSize, const std::function<void(render::Canvas&)>& paint);

} // namespace mirov::cli
