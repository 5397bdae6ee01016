/*
 * Stretches a design size to the aspect of the screen: adpativeScreen applies the launch fit to
 * the view and keeps the results, while designForWindow only returns a size for its caller to
 * apply.
 */
#include "app/AppAdapter.h"

#include "scene/Director.h"
#include "scene/View.h"

using namespace k2d;

ScreenFit fitDesignToFrame(Size frame, Size design)
{
    const float rx = frame.width / design.width;
    const float ry = frame.height / design.height;
    ScreenFit fit;
    // The side with the smaller ratio keeps its design length. A 1080 x 2400 frame gives rx = 1.5
    // and ry = 1.875, so the width stays 720, the height becomes 2400 / 1.5 = 1600 and the scale
    // 1600 / 1280 = 1.25.
    if (rx > ry) {
        fit.adapted = {frame.width / ry, design.height};
        fit.scale = fit.adapted.width / design.width;
        fit.stretchedX = true;
    } else {
        fit.adapted = {design.width, frame.height / rx};
        fit.scale = fit.adapted.height / design.height;
    }
    return fit;
}

Size designForWindow(float width, float height, bool chromebook)
{
    const Size reference = chromebook ? kChromebookDesignSize : kDesignSize;
    const Size fitted = fitDesignToFrame({width, height}, reference).adapted;
    return chromebook ? Size{fitted.height, fitted.width} : fitted;
}

AppAdapter* AppAdapter::getInstance()
{
    static AppAdapter* instance = new AppAdapter();
    return instance;
}

void AppAdapter::adpativeScreen(const Size& design)
{
    View* view = Director::getInstance()->getView();
    if (!view)
        return;
    const ScreenFit fit = fitDesignToFrame(view->getFrameSize(), design);
    mDesignSize = design;
    mAdaptedSize = fit.adapted;
    mScale = fit.scale;
    (fit.stretchedX ? mScaleX : mScaleY) = fit.scale;
    view->setDesignResolutionSize(fit.adapted.width, fit.adapted.height, ResolutionPolicy::ShowAll);
}
