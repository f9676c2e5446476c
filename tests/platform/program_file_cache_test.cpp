// The program file of a window's process: read once per process, and never that of a process
// that had the same id before.
#include <gtest/gtest.h>

#include "sim/sim_platform.h"

namespace qm::test {
namespace {

struct ProgramFileCacheTest : ::testing::Test {
    Hwnd WindowOf(sim::TaskId task) {
        return system.CreateWindow(task, {"w", kNoWindow, 0, {}, nullptr});
    }

    sim::SimSystem system;
    sim::SimPlatform platform{system, system.CreateTask("QUIKMN.EXE")};
};

TEST_F(ProgramFileCacheTest, ReadOncePerProcess) {
    const sim::TaskId editor = system.CreateTask("editor.exe");
    const Hwnd first = WindowOf(editor);
    const Hwnd second = WindowOf(editor);
    const Hwnd child = system.CreateWindow(editor, {"", first, 0, {}, nullptr});
    const Hwnd viewer = WindowOf(system.CreateTask("Viewer.exe"));

    EXPECT_EQ(platform.GetProgramFile(first), "editor.exe");
    EXPECT_EQ(platform.GetProgramFile(second), "editor.exe");
    EXPECT_EQ(platform.GetProgramFile(child), "editor.exe");
    EXPECT_EQ(platform.GetProgramFile(first), "editor.exe");
    EXPECT_EQ(system.ProgramFileReads(), 1);
    EXPECT_EQ(platform.GetProgramFile(viewer), "Viewer.exe");
    EXPECT_EQ(platform.GetProgramFile(viewer), "Viewer.exe");
    EXPECT_EQ(system.ProgramFileReads(), 2);
    EXPECT_EQ(platform.GetProgramFile(0xDEAD0), "");
    EXPECT_EQ(system.ProgramFileReads(), 2);
}

TEST_F(ProgramFileCacheTest, AnIdGivenAgainIsANewProcess) {
    const sim::TaskId first = system.CreateTask("first.exe");
    EXPECT_EQ(platform.GetProgramFile(WindowOf(first)), "first.exe");
    system.EndTask(first);

    // Held open, the ended process keeps its id from the next one.
    const sim::TaskId second = system.CreateTask("second.exe");
    EXPECT_NE(second, first);
    EXPECT_EQ(platform.GetProgramFile(WindowOf(second)), "second.exe");

    // That read let the ended one go; its id now goes to a new process, read anew.
    const sim::TaskId third = system.CreateTask("third.exe");
    EXPECT_EQ(third, first);
    EXPECT_EQ(platform.GetProgramFile(WindowOf(third)), "third.exe");
    EXPECT_EQ(system.ProgramFileReads(), 3);
    EXPECT_EQ(system.OpenTaskHandles(), 2);
}

TEST_F(ProgramFileCacheTest, EveryHeldProcessIsLetGoWithThePlatform) {
    sim::SimSystem other;
    {
        sim::SimPlatform shortLived{other, other.CreateTask()};
        shortLived.GetProgramFile(other.CreateWindow(other.CreateTask("a.exe"), {}));
        shortLived.GetProgramFile(other.CreateWindow(other.CreateTask("b.exe"), {}));
        EXPECT_EQ(other.OpenTaskHandles(), 2);
    }
    EXPECT_EQ(other.OpenTaskHandles(), 0);
}

}  // namespace
}  // namespace qm::test
