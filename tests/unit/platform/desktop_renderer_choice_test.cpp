// Which renderer the window draws with: a software rasteriser posing as an accelerated
// renderer is recognised by its name, and so is a system that has no GPU device to give one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/RendererChoice.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

namespace {

// Checks the three questions behind the choice of renderer: whether a name belongs to a software
// rasteriser, whether a device folder holds a GPU, and whether software drawing is to be expected
// before any renderer exists. Names run as a parameterised table, devices are imitated by empty
// files in temporary folders, and the last question is steered through environment variables. Its
// answer is null or a text naming the reason.
struct NameCase {
    const char* name;
    bool software;
};

class RendererName : public ::testing::TestWithParam<NameCase> {};

using vtest::ScopedEnv;

} // namespace

TEST_P(RendererName, TellsSoftwareRasterisersFromGpus)
{
    EXPECT_EQ(sdl::isSoftwareRasteriserName(GetParam().name), GetParam().software);
}

// The radeonsi entry mentions LLVM and is still a GPU, so matching must look for the rasteriser's
// own name and not for LLVM. A name with nothing after the backend, or an empty one, counts as not
// software. The last argument turns each string into a test name, since gtest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Names, RendererName,
                         ::testing::Values(NameCase{"opengl llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                           NameCase{"opengles2 softpipe", true},
                                           NameCase{"opengl Software Rasterizer", true},
                                           NameCase{"opengl Mesa X11 swrast", true},
                                           NameCase{"opengles2 Google SwiftShader (Vulkan 1.1.0)", true},
                                           NameCase{"opengl Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                           NameCase{"opengl NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                                           NameCase{"opengl AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
                                           NameCase{"metal ", false}, NameCase{"", false}),
                         [](const auto& info) { return vtest::identifier(info.param.name); });

TEST(RendererChoice, AGpuDeviceIsACardOrRenderNodeOrAnNvidiaDevice)
{
    vtest::TempFolder dev("dev");
    EXPECT_FALSE(sdl::gpuDevicePresent(dev.path())) << "no dri folder";
    // The folder gets a subfolder but no device, so having some entry under `dri` is not enough.
    std::filesystem::create_directories(dev.file("dri/by-path"));
    EXPECT_FALSE(sdl::gpuDevicePresent(dev.path())) << "an empty dri folder";
    // An empty file is accepted, which means that the entry's name decides and the device is not
    // opened.
    dev.write("dri/renderD128", "");
    EXPECT_TRUE(sdl::gpuDevicePresent(dev.path()));

    // A second folder keeps the render node above from answering for this case. The control node
    // alone is no GPU; a numbered device is.
    vtest::TempFolder nvidia("dev");
    nvidia.write("nvidiactl", "");
    EXPECT_FALSE(sdl::gpuDevicePresent(nvidia.path()));
    nvidia.write("nvidia0", "");
    EXPECT_TRUE(sdl::gpuDevicePresent(nvidia.path()));
}

TEST(RendererChoice, MesasOwnVariablesForSoftwareAreHeeded)
{
    {
        ScopedEnv always("LIBGL_ALWAYS_SOFTWARE", "1");
        // Building a std::string from null is undefined, so a null answer must stop the test
        // before the next line.
        ASSERT_NE(sdl::softwareRasteriserAhead(), nullptr);
        EXPECT_NE(std::string(sdl::softwareRasteriserAhead()).find("LIBGL_ALWAYS_SOFTWARE"), std::string::npos);
    }
    {
        // The first variable is unset so that the reason found can come only from the second.
        ScopedEnv always("LIBGL_ALWAYS_SOFTWARE", nullptr);
        ScopedEnv gallium("GALLIUM_DRIVER", "llvmpipe");
        ASSERT_NE(sdl::softwareRasteriserAhead(), nullptr);
        EXPECT_NE(std::string(sdl::softwareRasteriserAhead()).find("GALLIUM_DRIVER"), std::string::npos);
    }
    // The value "0" counts as not asking for software, and radeonsi is a hardware driver, so the
    // variables give no reason here. The answer then depends on the machine running the test,
    // hence the two branches.
    ScopedEnv always("LIBGL_ALWAYS_SOFTWARE", "0");
    ScopedEnv gallium("GALLIUM_DRIVER", "radeonsi");
    if (sdl::gpuDevicePresent())
        EXPECT_EQ(sdl::softwareRasteriserAhead(), nullptr);
    else
        EXPECT_NE(sdl::softwareRasteriserAhead(), nullptr) << "no GPU here";
}
