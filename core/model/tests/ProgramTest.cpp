#include "orvogen/model/Program.h"

#include "orvogen/model/ProgramRef.h"

#include <atomic>
#include <barrier>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>

namespace {

using orvogen::model::Program;
using orvogen::model::ProgramRef;

class CountingProgram : public Program {
public:
    using Program::Program;
    void updateProgram() override {
        ++updates;
        pendingDuringUpdate = updatePending();
    }
    int updates = 0;
    bool pendingDuringUpdate = true;
};

// Takes the program's exclusive lock on another thread and gives it back. A
// lock that was never given back makes this wait for ever.
bool lockableElsewhere(Program& program) {
    std::atomic<bool> taken = false;
    std::thread other([&] {
        Program::ScopedLock lock;
        program.getExclusiveLock(lock);
        taken = true;
    });
    other.join();
    return taken;
}

// Closing an update that was never opened is the caller's fault. Debug
// builds stop at it; other builds ignore it, so the program still counts its
// updates right and recomputes when the next one closes.
TEST(ProgramDeathTest, AnEndUpdateWithoutABeginUpdateIsMisuseAndChangesNothing) {
    CountingProgram program;
    EXPECT_DEBUG_DEATH(program.endUpdate(true), "without an open update");
    EXPECT_FALSE(program.updatePending());
    EXPECT_EQ(program.updates, 0);

    program.beginUpdate();
    EXPECT_TRUE(program.updatePending());
    program.endUpdate(true);
    EXPECT_FALSE(program.updatePending());
    EXPECT_EQ(program.updates, 1);
    EXPECT_TRUE(lockableElsewhere(program));
}

TEST(ProgramTest, ParentsAreAMultiset) {
    Program parent;
    Program stranger;
    Program child(&parent);
    child.addParentProgram(&parent);
    EXPECT_EQ(child.getParentProgramCount(), 2u);

    child.removeParentProgram(&stranger);
    EXPECT_EQ(child.getParentProgramCount(), 2u);
    child.removeParentProgram(&parent);
    EXPECT_EQ(child.getParentProgramCount(), 1u);
    EXPECT_EQ(Program::programFromIterator(child.getParentProgramsBegin()), &parent);
}

TEST(ProgramTest, AncestorReachedTwiceIsTakenAgainByTheSameThreadAndFreedAfterwards) {
    Program top;
    Program left(&top);
    Program right(&top);
    Program block(&left);
    block.addParentProgram(&right);
    block.addParentProgram(&right);
    {
        Program::ScopedLock shared;
        block.getSharedLock(shared, 1);
        Program::ScopedLock exclusive;
        block.getExclusiveLock(exclusive);
    }
    EXPECT_TRUE(lockableElsewhere(top));
    EXPECT_TRUE(lockableElsewhere(block));
}

// The worker runs a subprogram under a shared lock; an edit of one of its
// blocks on another thread waits until the step has ended.
TEST(ProgramTest, EditOfABlockWaitsForTheRunningSubprogram) {
    Program subprogram;
    Program block(&subprogram);
    std::latch stepping(1);
    std::latch editStarted(1);
    std::atomic<bool> edited = false;
    std::atomic<bool> editedDuringStep = true;

    std::thread worker([&] {
        Program::ScopedLock step;
        subprogram.getSharedLock(step, 1);
        stepping.count_down();
        editStarted.wait();
        editedDuringStep = edited.load();
    });
    stepping.wait();
    std::thread editor([&] {
        editStarted.count_down();
        Program::ScopedLock edit;
        block.getExclusiveLock(edit);
        edited = true;
    });
    worker.join();
    editor.join();

    EXPECT_FALSE(editedDuringStep);
    EXPECT_TRUE(edited);
}

// And the other way round: a step of the worker waits while the GUI edits a
// block of the subprogram, because the block's lock holds its ancestors.
TEST(ProgramTest, StepWaitsForAnEditOfOneOfItsBlocks) {
    Program subprogram;
    Program block(&subprogram);
    std::latch editing(1);
    std::latch stepStarted(1);
    std::atomic<bool> stepped = false;
    std::atomic<bool> steppedDuringEdit = true;

    std::thread gui([&] {
        Program::ScopedLock edit;
        block.getExclusiveLock(edit);
        editing.count_down();
        stepStarted.wait();
        steppedDuringEdit = stepped.load();
    });
    editing.wait();
    std::thread worker([&] {
        stepStarted.count_down();
        Program::ScopedLock step;
        subprogram.getSharedLock(step, 1);
        stepped = true;
    });
    gui.join();
    worker.join();

    EXPECT_FALSE(steppedDuringEdit);
    EXPECT_TRUE(stepped);
}

// Two programs with the same two parents, added in opposite orders, locked
// over and over from two threads: the address order of the parents keeps the
// threads from taking them in opposite orders.
TEST(ProgramTest, ParentsAreTakenInOneOrderWhateverTheOrderTheyWereAdded) {
    Program first;
    Program second;
    Program a(&first);
    a.addParentProgram(&second);
    Program b(&second);
    b.addParentProgram(&first);
    constexpr int rounds = 2000;
    std::barrier start(2);
    const auto hammer = [&start](Program& program, bool shared) {
        start.arrive_and_wait();
        for (int i = 0; i < rounds; ++i) {
            Program::ScopedLock lock;
            if (shared)
                program.getSharedLock(lock, 1);
            else
                program.getExclusiveLock(lock);
        }
    };
    std::thread one(hammer, std::ref(a), true);
    std::thread two(hammer, std::ref(b), false);
    one.join();
    two.join();
    SUCCEED();
}

TEST(ProgramTest, NestedUpdatesRecomputeOnceAtTheOutermostEnd) {
    CountingProgram program;
    program.beginUpdate();
    program.beginUpdate();
    program.endUpdate(true);
    EXPECT_EQ(program.updates, 0);
    EXPECT_TRUE(program.updatePending());

    program.endUpdate(true);
    EXPECT_EQ(program.updates, 1);
    EXPECT_FALSE(program.pendingDuringUpdate);
    EXPECT_FALSE(program.updatePending());
    EXPECT_TRUE(lockableElsewhere(program));
}

TEST(ProgramTest, UpdateEndedWithoutRecomputingStillGivesBackItsLock) {
    Program parent;
    CountingProgram program(&parent);
    program.beginUpdate();
    program.endUpdate(false);
    EXPECT_EQ(program.updates, 0);
    EXPECT_TRUE(lockableElsewhere(parent));
}

TEST(ProgramTest, FailedRecomputationGivesBackTheUpdatesLock) {
    struct Failing : Program {
        void updateProgram() override { throw std::runtime_error("unschedulable"); }
    } program;
    program.beginUpdate();
    EXPECT_THROW(program.endUpdate(true), std::runtime_error);
    EXPECT_TRUE(lockableElsewhere(program));
}

TEST(ProgramTest, DestroyingAProgramInsideAnUpdateGivesBackItsLocks) {
    Program parent;
    auto program = std::make_unique<Program>(&parent);
    program->beginUpdate();
    program->beginUpdate();
    program.reset();
    EXPECT_TRUE(lockableElsewhere(parent));
}

TEST(ProgramRefTest, HoldsTheProgramWithoutMakingItsHolderAParent) {
    Program holder;
    auto program = std::make_shared<Program>();
    ProgramRef reference(&holder, program);
    EXPECT_EQ(program->getParentProgramCount(), 0u);
    EXPECT_EQ(reference.getParentProgram(), &holder);
    EXPECT_EQ(reference.getProgramRef(), program);

    auto other = std::make_shared<Program>();
    reference.setProgramRef(other);
    EXPECT_EQ(reference.getProgramRef(), other);
    EXPECT_EQ(reference.getParentProgram(), &holder);
    EXPECT_EQ(program.use_count(), 1);
}

} // namespace
