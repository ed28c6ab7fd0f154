<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QCoreApplication</name>
    <message>
        <source>%1 is already running. Starting multiple instances
is currently not supported. Please reuse the running instance.</source>
        <translation>%1 is already running. Starting multiple instances
is currently not supported. Please reuse the running instance.</translation>
    </message>
    <message>
        <source>Why is only one instance supported?</source>
        <translation>Why is only one instance supported?</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::ErrorBoxes</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::MainWindow</name>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been modified.
Do you want to save your changes?</source>
        <translation>&apos;%1&apos; has been modified.
Do you want to save your changes?</translation>
    </message>
    <message>
        <source>Choose Project</source>
        <translation>Choose Project</translation>
    </message>
    <message>
        <source>Generating code will terminate the execution that is currently active. Would you like to continue?</source>
        <translation>Generating code will terminate the execution that is currently active. Would you like to continue?</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Invalid Project</source>
        <translation>Invalid Project</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>PostScript document (*.ps)</source>
        <translation>PostScript document (*.ps)</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Save Project As</translation>
    </message>
    <message>
        <source>Specify Filename</source>
        <translation>Specify Filename</translation>
    </message>
    <message>
        <source>The file %1 could not be found. Please check whether the filename is correct and try again.</source>
        <translation>The file %1 could not be found. Please check whether the filename is correct and try again.</translation>
    </message>
    <message>
        <source>The file %1 failed to load:</source>
        <translation>The file %1 failed to load:</translation>
    </message>
    <message>
        <source>The file %1 is write-protected. It opens as an untitled copy: Save asks for a new name.</source>
        <translation>The file %1 is write-protected. It opens as an untitled copy: Save asks for a new name.</translation>
    </message>
    <message>
        <source>The specified project could not be loaded:</source>
        <translation>The specified project could not be loaded:</translation>
    </message>
    <message>
        <source>Velorin Projects</source>
        <translation>Velorin Projects</translation>
    </message>
    <message>
        <source>Velorin Projects (*.%1)</source>
        <translation>Velorin Projects (*.%1)</translation>
    </message>
    <message>
        <source>Velorin-Vesk Projects (*.%1)</source>
        <translation>Velorin-Vesk Projects (*.%1)</translation>
    </message>
    <message>
        <source>Allowed options</source>
        <translation>Allowed options</translation>
    </message>
    <message>
        <source>produce this help message</source>
        <translation>produce this help message</translation>
    </message>
    <message>
        <source>open project file arg (may be specified multiple times)</source>
        <translation>open project file arg (may be specified multiple times)</translation>
    </message>
    <message>
        <source>Click OK to close %1.</source>
        <translation>Click OK to close %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::SplashScreen</name>
    <message>
        <source>Loading %1 ...</source>
        <translation>Loading %1 ...</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::TemplateSelector</name>
    <message>
        <source>Blinky</source>
        <translation>Blinky</translation>
    </message>
    <message>
        <source>LED blinking</source>
        <translation>LED blinking</translation>
    </message>
    <message>
        <source>PONG game</source>
        <translation>PONG game</translation>
    </message>
    <message>
        <source>The classic PONG game implemented in Velorin</source>
        <translation>The classic PONG game implemented in Velorin</translation>
    </message>
    <message>
        <source>Lumbrel Vesk</source>
        <translation>Lumbrel Vesk</translation>
    </message>
    <message>
        <source>An example using the Lumbrel Vesk module and the Lumbrel Vesk protocol function block.</source>
        <translation>An example using the Lumbrel Vesk module and the Lumbrel Vesk protocol function block.</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show on startup</source>
        <translation>&amp;Don&apos;t show on startup</translation>
    </message>
    <message>
        <source>Select Demonstration Project</source>
        <translation>Select Demonstration Project</translation>
    </message>
    <message>
        <source>Trenvik Vesk</source>
        <translation>Trenvik Vesk</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::ToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::UndoStackWindow</name>
    <message>
        <source>&lt;empty&gt;</source>
        <translation>&lt;empty&gt;</translation>
    </message>
    <message>
        <source>Undo List</source>
        <translation>Undo List</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::branding</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Copyright © 2009-%1 ZEB GmbH</source>
        <translation>Copyright © 2009-%1 ZEB GmbH</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
    <message>
        <source>Trenvik Vesk is a training board of ZEB GmbH.</source>
        <translation>Trenvik Vesk is a training board of ZEB GmbH.</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::dialog::About</name>
    <message>
        <source>About Velorin</source>
        <translation>About Velorin</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::dialog::CodeGen</name>
    <message>
        <source>The project&apos;s platform could not be found. Please review the settings.</source>
        <translation>The project&apos;s platform could not be found. Please review the settings.</translation>
    </message>
    <message>
        <source>The project&apos;s tool chain could not be found. Please review the settings.</source>
        <translation>The project&apos;s tool chain could not be found. Please review the settings.</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Generate</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Details...</source>
        <translation>&amp;Details...</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>C&amp;lean output directory first</source>
        <translation>C&amp;lean output directory first</translation>
    </message>
    <message>
        <source>C&amp;ompile generated code</source>
        <translation>C&amp;ompile generated code</translation>
    </message>
    <message>
        <source>&amp;Upload binary image to device</source>
        <translation>&amp;Upload binary image to device</translation>
    </message>
    <message>
        <source>Enter debug &amp;mode</source>
        <translation>Enter debug &amp;mode</translation>
    </message>
    <message>
        <source>Enable &amp;service interface</source>
        <translation>Enable &amp;service interface</translation>
    </message>
    <message>
        <source>&amp;Ignore program ID</source>
        <translation>&amp;Ignore program ID</translation>
    </message>
    <message>
        <source>Output directory and settings</source>
        <translation>Output directory and settings</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Architecture</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>&amp;Platform:</source>
        <translation>&amp;Platform:</translation>
    </message>
    <message>
        <source>Cloc&amp;k speed:</source>
        <translation>Cloc&amp;k speed:</translation>
    </message>
    <message>
        <source>&amp;Tool chain:</source>
        <translation>&amp;Tool chain:</translation>
    </message>
    <message>
        <source>Uplo&amp;ader:</source>
        <translation>Uplo&amp;ader:</translation>
    </message>
    <message>
        <source>Debugg&amp;er:</source>
        <translation>Debugg&amp;er:</translation>
    </message>
    <message>
        <source>Pre&amp;fix:</source>
        <translation>Pre&amp;fix:</translation>
    </message>
    <message>
        <source>Uploader configuration</source>
        <translation>Uploader configuration</translation>
    </message>
    <message>
        <source>uploader</source>
        <translation>uploader</translation>
    </message>
    <message>
        <source>Debugger configuration</source>
        <translation>Debugger configuration</translation>
    </message>
    <message>
        <source>debugger</source>
        <translation>debugger</translation>
    </message>
    <message>
        <source>Code Generation - %1</source>
        <translation>Code Generation - %1</translation>
    </message>
    <message>
        <source>Code Generation</source>
        <translation>Code Generation</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>&amp;Debug</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Initializing...</translation>
    </message>
    <message>
        <source>Platform not specified for profile &quot;%1&quot;.</source>
        <translation>Platform not specified for profile &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Invalid platform &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Invalid platform &quot;%1&quot; specified in profile &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Clock speed not specified in profile &quot;%1&quot;.</source>
        <translation>Clock speed not specified in profile &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Invalid clock speed &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Invalid clock speed &quot;%1&quot; specified in profile &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Tool chain not specified for profile &quot;%1&quot;.</source>
        <translation>Tool chain not specified for profile &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Invalid tool chain &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Invalid tool chain &quot;%1&quot; specified in profile &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Uploader not specified in profile &quot;%1&quot;.</source>
        <translation>Uploader not specified in profile &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Invalid uploader &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Invalid uploader &quot;%1&quot; specified in profile &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Debugger not specified in profile &quot;%1&quot;.</source>
        <translation>Debugger not specified in profile &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Invalid debugger &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Invalid debugger &quot;%1&quot; specified in profile &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&amp;Disable</source>
        <translation>&amp;Disable</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Tool chain &quot;%1&quot; is not available, skipping!</source>
        <translation>Tool chain &quot;%1&quot; is not available, skipping!</translation>
    </message>
    <message>
        <source>No tool chain found for platform &quot;%1&quot;.</source>
        <translation>No tool chain found for platform &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Uploader &quot;%1&quot; is not available, skipping!</source>
        <translation>Uploader &quot;%1&quot; is not available, skipping!</translation>
    </message>
    <message>
        <source>Debugger &quot;%1&quot; is not available, skipping!</source>
        <translation>Debugger &quot;%1&quot; is not available, skipping!</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Select Output Directory</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; is relative, but the project has not been saved yet, so there is no project folder to take it from.

Please choose an absolute directory or save the project first.</source>
        <translation>The output directory &quot;%1&quot; is relative, but the project has not been saved yet, so there is no project folder to take it from.

Please choose an absolute directory or save the project first.</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; holds &quot;%2&quot;, which the build tools do not take as part of a path.

Please choose a directory whose path holds none.</source>
        <translation>The output directory &quot;%1&quot; holds &quot;%2&quot;, which the build tools do not take as part of a path.

Please choose a directory whose path holds none.</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; is a symbolic link. Code is generated only into a directory itself, which nobody can redirect.

Please choose another directory.</source>
        <translation>The output directory &quot;%1&quot; is a symbolic link. Code is generated only into a directory itself, which nobody can redirect.

Please choose another directory.</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; belongs to another user, who could change the generated code before it is built and uploaded.

Please choose a directory of your own.</source>
        <translation>The output directory &quot;%1&quot; belongs to another user, who could change the generated code before it is built and uploaded.

Please choose a directory of your own.</translation>
    </message>
    <message>
        <source>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

%1</source>
        <translation>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

%1</translation>
    </message>
    <message>
        <source>

Please, either set your cache folder (XDG_CACHE_HOME) to an applicable path name or change the preference settings (section &quot;code generation&quot;) from the &quot;extras&quot; menu accordingly.

Please note that the first solution might also affect other installed applications.</source>
        <translation>

Please, either set your cache folder (XDG_CACHE_HOME) to an applicable path name or change the preference settings (section &quot;code generation&quot;) from the &quot;extras&quot; menu accordingly.

Please note that the first solution might also affect other installed applications.</translation>
    </message>
    <message>
        <source>The selected output directory &quot;%1&quot; does not exist. Would you like to create it?</source>
        <translation>The selected output directory &quot;%1&quot; does not exist. Would you like to create it?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists, but it is not a directory. You have chosen to clean the build environment. If you continue, the file will be deleted.

Do you want to continue?</source>
        <translation>File &quot;%1&quot; exists, but it is not a directory. You have chosen to clean the build environment. If you continue, the file will be deleted.

Do you want to continue?</translation>
    </message>
    <message>
        <source>Unable to create output directory!</source>
        <translation>Unable to create output directory!</translation>
    </message>
    <message>
        <source>Directory &quot;%1&quot; exists, but it is not empty and also does not seem to have been previously used for code generation. If you continue, the generated files are written into it and replace files of the same name. Nothing else in it is changed.

Do you want to continue?</source>
        <translation>Directory &quot;%1&quot; exists, but it is not empty and also does not seem to have been previously used for code generation. If you continue, the generated files are written into it and replace files of the same name. Nothing else in it is changed.

Do you want to continue?</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; is not empty and could not be cleaned. Is the directory or one of its files or subdirectories in use?
Please close all applications using the directory or abort and choose a different one!</source>
        <translation>The output directory &quot;%1&quot; is not empty and could not be cleaned. Is the directory or one of its files or subdirectories in use?
Please close all applications using the directory or abort and choose a different one!</translation>
    </message>
    <message>
        <source>Generating code into directory &quot;%1&quot;.</source>
        <translation>Generating code into directory &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Checking Prerequisites</source>
        <translation>Checking Prerequisites</translation>
    </message>
    <message>
        <source>Checking prerequisites...</source>
        <translation>Checking prerequisites...</translation>
    </message>
    <message>
        <source>Aborting at the user&apos;s request.</source>
        <translation>Aborting at the user&apos;s request.</translation>
    </message>
    <message>
        <source>CMake (%1) is not available.</source>
        <translation>CMake (%1) is not available.</translation>
    </message>
    <message>
        <source>Currently selected tool chain is not available.</source>
        <translation>Currently selected tool chain is not available.</translation>
    </message>
    <message>
        <source>Make program (%1) is not available.</source>
        <translation>Make program (%1) is not available.</translation>
    </message>
    <message>
        <source>Compiler (%1) is not available.</source>
        <translation>Compiler (%1) is not available.</translation>
    </message>
    <message>
        <source>Linker (%1) is not available.</source>
        <translation>Linker (%1) is not available.</translation>
    </message>
    <message>
        <source>Archiver (%1) is not available.</source>
        <translation>Archiver (%1) is not available.</translation>
    </message>
    <message>
        <source>At least one build program is not available.
Do you want to disable building the generated code
or stop the build process completely?</source>
        <translation>At least one build program is not available.
Do you want to disable building the generated code
or stop the build process completely?</translation>
    </message>
    <message>
        <source>Disabling build step at the user&apos;s request.</source>
        <translation>Disabling build step at the user&apos;s request.</translation>
    </message>
    <message>
        <source>No suitable upload facility found for currently selected tool chain. Unable to perform upload.</source>
        <translation>No suitable upload facility found for currently selected tool chain. Unable to perform upload.</translation>
    </message>
    <message>
        <source>Uploader &quot;%1&quot; is not available.
Do you want to disable uploading the generated code
or stop the build process completely?</source>
        <translation>Uploader &quot;%1&quot; is not available.
Do you want to disable uploading the generated code
or stop the build process completely?</translation>
    </message>
    <message>
        <source>Disabling upload step at the user&apos;s request.</source>
        <translation>Disabling upload step at the user&apos;s request.</translation>
    </message>
    <message>
        <source>There is an active debugging session which must be terminated prior to uploading to the target. Do you want to disable uploading the generated code or stop the build process completely?</source>
        <translation>There is an active debugging session which must be terminated prior to uploading to the target. Do you want to disable uploading the generated code or stop the build process completely?</translation>
    </message>
    <message>
        <source>Nothing to check: neither building nor uploading is chosen.</source>
        <translation>Nothing to check: neither building nor uploading is chosen.</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>The build programs are available: %1.</source>
        <translation>The build programs are available: %1.</translation>
    </message>
    <message>
        <source>The uploader &quot;%1&quot; can be started; whether a board is connected shows when the image is uploaded.</source>
        <translation>The uploader &quot;%1&quot; can be started; whether a board is connected shows when the image is uploaded.</translation>
    </message>
    <message>
        <source>An error occurred. See details for more information.</source>
        <translation>An error occurred. See details for more information.</translation>
    </message>
    <message>
        <source>The run failed: %1</source>
        <translation>The run failed: %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Debugging</source>
        <translation>Debugging</translation>
    </message>
    <message>
        <source>Starting debugging...</source>
        <translation>Starting debugging...</translation>
    </message>
    <message>
        <source>Click on the &quot;Debug&quot; button to close this dialog and start debugging.</source>
        <translation>Click on the &quot;Debug&quot; button to close this dialog and start debugging.</translation>
    </message>
    <message>
        <source>Run Target</source>
        <translation>Run Target</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>Click on the &quot;Run&quot; button to close this dialog and release the target.</source>
        <translation>Click on the &quot;Run&quot; button to close this dialog and release the target.</translation>
    </message>
    <message>
        <source>Holding the target in reset is not supported by all targets, so your target might already run.</source>
        <translation>Holding the target in reset is not supported by all targets, so your target might already run.</translation>
    </message>
    <message>
        <source>Generating code...</source>
        <translation>Generating code...</translation>
    </message>
    <message>
        <source>Code generation completed successfully.</source>
        <translation>Code generation completed successfully.</translation>
    </message>
    <message>
        <source>Code generation failed: %1</source>
        <translation>Code generation failed: %1</translation>
    </message>
    <message>
        <source>Code generation failed with an unknown error.</source>
        <translation>Code generation failed with an unknown error.</translation>
    </message>
    <message>
        <source>CMake</source>
        <translation>CMake</translation>
    </message>
    <message>
        <source>Running CMake...</source>
        <translation>Running CMake...</translation>
    </message>
    <message>
        <source>Main Build</source>
        <translation>Main Build</translation>
    </message>
    <message>
        <source>Compiling code...</source>
        <translation>Compiling code...</translation>
    </message>
    <message>
        <source>Code compilation failed: %1</source>
        <translation>Code compilation failed: %1</translation>
    </message>
    <message>
        <source>Upload to Target</source>
        <translation>Upload to Target</translation>
    </message>
    <message>
        <source>Uploading to target...</source>
        <translation>Uploading to target...</translation>
    </message>
    <message>
        <source>Uploading &quot;%1&quot; to device failed: %2</source>
        <translation>Uploading &quot;%1&quot; to device failed: %2</translation>
    </message>
    <message>
        <source>Uploading to device failed. Retry?</source>
        <translation>Uploading to device failed. Retry?</translation>
    </message>
    <message>
        <source>The uploader gave no reason.</source>
        <translation>The uploader gave no reason.</translation>
    </message>
    <message>
        <source>Lines of &quot;%1&quot; that name nothing inside the directory were left alone: %2.</source>
        <translation>Lines of &quot;%1&quot; that name nothing inside the directory were left alone: %2.</translation>
    </message>
    <message>
        <source>Click on the &quot;Run&quot; button to close this dialog.</source>
        <translation>Click on the &quot;Run&quot; button to close this dialog.</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::dialog::DummyConfigWidget</name>
    <message>
        <source>This %1 is not configurable.</source>
        <translation>This %1 is not configurable.</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Edit</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Extras</name>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::File</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Project</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Export</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Help</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Run</name>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::View</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Window</name>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Windows</translation>
    </message>
    <message>
        <source>Dialogs</source>
        <translation>Dialogs</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
</TS>
