#pragma once
// The application object the platform drives through its lifecycle calls.

namespace eng {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

class Application {
public:
    Application();
    virtual ~Application(); // the shutdown steps of the game run here
    static Application* getInstance();

    // Before the rendering surface is made.
    virtual void initSurfaceAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationScreenSizeChanged(int width, int height)
    {
        (void)width;
        (void)height;
    }

    static void setSurfaceAttributes(const SurfaceAttributes& a);
    static SurfaceAttributes getSurfaceAttributes();
};

} // namespace eng
