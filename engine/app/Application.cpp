/*
 * Keeps the latest constructed application reachable and passes size changes to the view.
 */
#include "app/Application.h"

#include "scene/Director.h"
#include "scene/View.h"

namespace k2d {

namespace {
Application* gRunning = nullptr;
}

Application::Application()
{
    gRunning = this;
}

Application::~Application()
{
    // A newer application may have taken the slot, which must then stay as it is.
    if (gRunning == this) {
        gRunning = nullptr;
    }
}

Application* Application::getInstance()
{
    return gRunning;
}

void Application::applicationScreenSizeChanged(int width, int height)
{
    if (View* view = Director::getInstance()->getView()) {
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
}

} // namespace k2d
