<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
    <context>
        <name>tolvane::Actions</name>
        <message>
            <source>%1 on Internet...</source>
            <translation>%1 on Internet...</translation>
        </message>
        <message>
            <source>&amp;About %1...</source>
            <translation>&amp;About %1...</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Advanced</translation>
        </message>
        <message>
            <source>&amp;Close Tab</source>
            <translation>&amp;Close Tab</translation>
        </message>
        <message>
            <source>&amp;Code Generation Mode</source>
            <translation>&amp;Code Generation Mode</translation>
        </message>
        <message>
            <source>&amp;Contents</source>
            <translation>&amp;Contents</translation>
        </message>
        <message>
            <source>&amp;Current Program...</source>
            <translation>&amp;Current Program...</translation>
        </message>
        <message>
            <source>&amp;Cut</source>
            <translation>&amp;Cut</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Delete</translation>
        </message>
        <message>
            <source>&amp;Demonstration projects...</source>
            <translation>&amp;Demonstration projects...</translation>
        </message>
        <message>
            <source>&amp;Device Manager</source>
            <translation>&amp;Device Manager</translation>
        </message>
        <message>
            <source>&amp;Easy</source>
            <translation>&amp;Easy</translation>
        </message>
        <message>
            <source>&amp;Follow active subprogram</source>
            <translation>&amp;Follow active subprogram</translation>
        </message>
        <message>
            <source>&amp;Generate code...</source>
            <translation>&amp;Generate code...</translation>
        </message>
        <message>
            <source>&amp;Interpretation Mode</source>
            <translation>&amp;Interpretation Mode</translation>
        </message>
        <message>
            <source>&amp;Medium</source>
            <translation>&amp;Medium</translation>
        </message>
        <message>
            <source>&amp;Messages Window</source>
            <translation>&amp;Messages Window</translation>
        </message>
        <message>
            <source>&amp;New</source>
            <translation>&amp;New</translation>
        </message>
        <message>
            <source>&amp;Open...</source>
            <translation>&amp;Open...</translation>
        </message>
        <message>
            <source>&amp;Paste</source>
            <translation>&amp;Paste</translation>
        </message>
        <message>
            <source>&amp;Preferences...</source>
            <translation>&amp;Preferences...</translation>
        </message>
        <message>
            <source>&amp;Project...</source>
            <translation>&amp;Project...</translation>
        </message>
        <message>
            <source>&amp;Redo</source>
            <translation>&amp;Redo</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>&amp;Start</source>
            <translation>&amp;Start</translation>
        </message>
        <message>
            <source>&amp;Start Main Program</source>
            <translation>&amp;Start Main Program</translation>
        </message>
        <message>
            <source>&amp;Subprogram From Existing Project...</source>
            <translation>&amp;Subprogram From Existing Project...</translation>
        </message>
        <message>
            <source>&amp;Terminate</source>
            <translation>&amp;Terminate</translation>
        </message>
        <message>
            <source>&amp;Undo</source>
            <translation>&amp;Undo</translation>
        </message>
        <message>
            <source>&amp;Undo List</source>
            <translation>&amp;Undo List</translation>
        </message>
        <message>
            <source>C&amp;lear Selection</source>
            <translation>C&amp;lear Selection</translation>
        </message>
        <message>
            <source>C&amp;opy</source>
            <translation>C&amp;opy</translation>
        </message>
        <message>
            <source>Check For &amp;Updates</source>
            <translation>Check For &amp;Updates</translation>
        </message>
        <message>
            <source>Clear the selection</source>
            <translation>Clear the selection</translation>
        </message>
        <message>
            <source>Close All &amp;Documents</source>
            <translation>Close All &amp;Documents</translation>
        </message>
        <message>
            <source>Close All D&amp;ialogs</source>
            <translation>Close All D&amp;ialogs</translation>
        </message>
        <message>
            <source>Close the current tab</source>
            <translation>Close the current tab</translation>
        </message>
        <message>
            <source>Copy selection to clipboard</source>
            <translation>Copy selection to clipboard</translation>
        </message>
        <message>
            <source>Create new project</source>
            <translation>Create new project</translation>
        </message>
        <message>
            <source>Create new subprogram</source>
            <translation>Create new subprogram</translation>
        </message>
        <message>
            <source>Cut selection to clipboard</source>
            <translation>Cut selection to clipboard</translation>
        </message>
        <message>
            <source>D&amp;elete whole branch</source>
            <translation>D&amp;elete whole branch</translation>
        </message>
        <message>
            <source>Delete selection</source>
            <translation>Delete selection</translation>
        </message>
        <message>
            <source>Deselect all items in the current view</source>
            <translation>Deselect all items in the current view</translation>
        </message>
        <message>
            <source>Display a list of demonstration projects</source>
            <translation>Display a list of demonstration projects</translation>
        </message>
        <message>
            <source>Display the contents of the online help</source>
            <translation>Display the contents of the online help</translation>
        </message>
        <message>
            <source>Display the settings of the current project</source>
            <translation>Display the settings of the current project</translation>
        </message>
        <message>
            <source>Dynamic Help</source>
            <translation>Dynamic Help</translation>
        </message>
        <message>
            <source>E&amp;xit</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>Enable/disable automatic activation of currently executed subprogram</source>
            <translation>Enable/disable automatic activation of currently executed subprogram</translation>
        </message>
        <message>
            <source>Export the current program to a PDF, PostScript or image file</source>
            <translation>Export the current program to a PDF, PostScript or image file</translation>
        </message>
        <message>
            <source>Export the project to a PDF or PostScript file</source>
            <translation>Export the project to a PDF or PostScript file</translation>
        </message>
        <message>
            <source>Fit</source>
            <translation>Fit</translation>
        </message>
        <message>
            <source>Generate code for the current program</source>
            <translation>Generate code for the current program</translation>
        </message>
        <message>
            <source>Import one or more subprograms from another project into this project</source>
            <translation>Import one or more subprograms from another project into this project</translation>
        </message>
        <message>
            <source>Load project from file</source>
            <translation>Load project from file</translation>
        </message>
        <message>
            <source>Magnifier</source>
            <translation>Magnifier</translation>
        </message>
        <message>
            <source>Paste clipboard content</source>
            <translation>Paste clipboard content</translation>
        </message>
        <message>
            <source>Restore last action undone</source>
            <translation>Restore last action undone</translation>
        </message>
        <message>
            <source>S&amp;tart Current Program</source>
            <translation>S&amp;tart Current Program</translation>
        </message>
        <message>
            <source>S&amp;uspend</source>
            <translation>S&amp;uspend</translation>
        </message>
        <message>
            <source>Save &amp;As...</source>
            <translation>Save &amp;As...</translation>
        </message>
        <message>
            <source>Save current project to another location</source>
            <translation>Save current project to another location</translation>
        </message>
        <message>
            <source>Save current project to file</source>
            <translation>Save current project to file</translation>
        </message>
        <message>
            <source>Se&amp;ttings...</source>
            <translation>Se&amp;ttings...</translation>
        </message>
        <message>
            <source>Select &amp;All</source>
            <translation>Select &amp;All</translation>
        </message>
        <message>
            <source>Show &amp;Connector Values</source>
            <translation>Show &amp;Connector Values</translation>
        </message>
        <message>
            <source>Show Connector &amp;Descriptions</source>
            <translation>Show Connector &amp;Descriptions</translation>
        </message>
        <message>
            <source>Show shadow</source>
            <translation>Show shadow</translation>
        </message>
        <message>
            <source>Show/hide function block connector descriptions</source>
            <translation>Show/hide function block connector descriptions</translation>
        </message>
        <message>
            <source>Show/hide function block connector values</source>
            <translation>Show/hide function block connector values</translation>
        </message>
        <message>
            <source>Show/hide the device manager</source>
            <translation>Show/hide the device manager</translation>
        </message>
        <message>
            <source>Shut down the application</source>
            <translation>Shut down the application</translation>
        </message>
        <message>
            <source>Si&amp;mulation Mode</source>
            <translation>Si&amp;mulation Mode</translation>
        </message>
        <message>
            <source>Start execution of the program (hold mouse button pressed for more options)</source>
            <translation>Start execution of the program (hold mouse button pressed for more options)</translation>
        </message>
        <message>
            <source>Start the current program</source>
            <translation>Start the current program</translation>
        </message>
        <message>
            <source>Start the main program</source>
            <translation>Start the main program</translation>
        </message>
        <message>
            <source>Suspend execution of the program</source>
            <translation>Suspend execution of the program</translation>
        </message>
        <message>
            <source>Switch to advanced user interface</source>
            <translation>Switch to advanced user interface</translation>
        </message>
        <message>
            <source>Switch to code generation mode</source>
            <translation>Switch to code generation mode</translation>
        </message>
        <message>
            <source>Switch to easy user interface</source>
            <translation>Switch to easy user interface</translation>
        </message>
        <message>
            <source>Switch to interpretation mode</source>
            <translation>Switch to interpretation mode</translation>
        </message>
        <message>
            <source>Switch to medium difficult user interface</source>
            <translation>Switch to medium difficult user interface</translation>
        </message>
        <message>
            <source>Switch to simulation mode</source>
            <translation>Switch to simulation mode</translation>
        </message>
        <message>
            <source>Terminate execution of the program</source>
            <translation>Terminate execution of the program</translation>
        </message>
        <message>
            <source>Undo last action</source>
            <translation>Undo last action</translation>
        </message>
        <message>
            <source>Zoom in</source>
            <translation>Zoom in</translation>
        </message>
        <message>
            <source>Zoom out</source>
            <translation>Zoom out</translation>
        </message>
    </context>
    <context>
        <name>tolvane::HelpSystem</name>
        <message>
            <source>&amp;Help</source>
            <translation>&amp;Help</translation>
        </message>
        <message>
            <source>Help file not found</source>
            <translation>Help file not found</translation>
        </message>
        <message>
            <source>The help file could not be found in the file system: %1</source>
            <translation>The help file could not be found in the file system: %1</translation>
        </message>
    </context>
    <context>
        <name>tolvane::HelpWindow</name>
        <message>
            <source>Back</source>
            <translation>Back</translation>
        </message>
        <message>
            <source>Contents</source>
            <translation>Contents</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Forward</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Help</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::ActorVariantItem</name>
        <message>
            <source>reader</source>
            <translation>reader</translation>
        </message>
        <message>
            <source>writer</source>
            <translation>writer</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::Buttons</name>
        <message>
            <source>Add</source>
            <translation>Add</translation>
        </message>
        <message>
            <source>Device can not be removed since it is used in at least one SDF program.</source>
            <translation>Device can not be removed since it is used in at least one SDF program.</translation>
        </message>
        <message>
            <source>Remove</source>
            <translation>Remove</translation>
        </message>
        <message>
            <source>Remove device %1</source>
            <translation>Remove device %1</translation>
        </message>
        <message>
            <source>Rename device</source>
            <translation>Rename device</translation>
        </message>
        <message>
            <source>Rename device %1</source>
            <translation>Rename device %1</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Rename...</translation>
        </message>
        <message>
            <source>Save Device As</source>
            <translation>Save Device As</translation>
        </message>
        <message>
            <source>This operation is currently not available, because no device is selected.</source>
            <translation>This operation is currently not available, because no device is selected.</translation>
        </message>
        <message>
            <source>This operation is currently not available, because the device is in use.</source>
            <translation>This operation is currently not available, because the device is in use.</translation>
        </message>
        <message>
            <source>This operation is not available during debugging.</source>
            <translation>This operation is not available during debugging.</translation>
        </message>
        <message>
            <source>This operation is not available for the variable device.</source>
            <translation>This operation is not available for the variable device.</translation>
        </message>
        <message>
            <source>Velorin devices</source>
            <translation>Velorin devices</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::Filter</name>
        <message>
            <source>&amp;Search:</source>
            <translation>&amp;Search:</translation>
        </message>
        <message>
            <source>Clear search query</source>
            <translation>Clear search query</translation>
        </message>
        <message>
            <source>Enter search term</source>
            <translation>Enter search term</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::Library</name>
        <message>
            <source>Available</source>
            <translation>Available</translation>
        </message>
        <message>
            <source>Function blocks</source>
            <translation>Function blocks</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>Used</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::TreeView</name>
        <message>
            <source>&amp;Properties...</source>
            <translation>&amp;Properties...</translation>
        </message>
    </context>
    <context>
        <name>tolvane::device::designer::DesignerWindow</name>
        <message>
            <source>Add Device</source>
            <translation>Add Device</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Device Designer</source>
            <translation>Device Designer</translation>
        </message>
        <message>
            <source>Existing Devices</source>
            <translation>Existing Devices</translation>
        </message>
        <message>
            <source>New Device</source>
            <translation>New Device</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Properties</translation>
        </message>
        <message>
            <source>Remove Device</source>
            <translation>Remove Device</translation>
        </message>
        <message>
            <source>Save Device</source>
            <translation>Save Device</translation>
        </message>
        <message>
            <source>Save device as</source>
            <translation>Save device as</translation>
        </message>
        <message>
            <source>Velorin devices</source>
            <translation>Velorin devices</translation>
        </message>
    </context>
    <context>
        <name>tolvane::device::designer::PropertiesTreeModel</name>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Value</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::CreateVariableDialog</name>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::TimeSliceDialog</name>
        <message>
            <source>Set time slice</source>
            <translation>Set time slice</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::option::Codegen</name>
        <message>
            <source>&amp;Browse...</source>
            <translation>&amp;Browse...</translation>
        </message>
        <message>
            <source>&amp;Use my cache folder (%1)</source>
            <translation>&amp;Use my cache folder (%1)</translation>
        </message>
        <message>
            <source>Code generation</source>
            <translation>Code generation</translation>
        </message>
        <message>
            <source>Code generation directory</source>
            <translation>Code generation directory</translation>
        </message>
        <message>
            <source>Code generation directory (absolute path). You can reference environment variables
using the following syntax: ${var}</source>
            <translation>Code generation directory (absolute path). You can reference environment variables
using the following syntax: ${var}</translation>
        </message>
        <message>
            <source>Execution</source>
            <translation>Execution</translation>
        </message>
        <message>
            <source>Select Output Directory</source>
            <translation>Select Output Directory</translation>
        </message>
        <message>
            <source>The output directory is not valid or does not exist.</source>
            <translation>The output directory is not valid or does not exist.</translation>
        </message>
        <message>
            <source>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

%1</source>
            <translation>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

%1</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::option::Dialog</name>
        <message>
            <source>General</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Preferences</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::option::General</name>
        <message>
            <source>&amp;Show demonstration projects on startup</source>
            <translation>&amp;Show demonstration projects on startup</translation>
        </message>
        <message>
            <source>General Settings</source>
            <translation>General Settings</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::Debugging</name>
        <message>
            <source>There is already an active debugging session which must be terminated first.</source>
            <translation>There is already an active debugging session which must be terminated first.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::Device</name>
        <message>
            <source>Variables</source>
            <translation>Variables</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::Project</name>
        <message>
            <source>&amp;Remove</source>
            <translation>&amp;Remove</translation>
        </message>
        <message>
            <source>&amp;Start</source>
            <translation>&amp;Start</translation>
        </message>
        <message>
            <source>&amp;Stop</source>
            <translation>&amp;Stop</translation>
        </message>
        <message>
            <source>A&amp;dd</source>
            <translation>A&amp;dd</translation>
        </message>
        <message>
            <source>Action is currently not permitted</source>
            <translation>Action is currently not permitted</translation>
        </message>
        <message>
            <source>Action not permitted while program is running</source>
            <translation>Action not permitted while program is running</translation>
        </message>
        <message>
            <source>Add global variable.</source>
            <translation>Add global variable.</translation>
        </message>
        <message>
            <source>Add subprograms</source>
            <translation>Add subprograms</translation>
        </message>
        <message>
            <source>Add variable</source>
            <translation>Add variable</translation>
        </message>
        <message>
            <source>Add variable "%1"</source>
            <translation>Add variable "%1"</translation>
        </message>
        <message>
            <source>Re&amp;name</source>
            <translation>Re&amp;name</translation>
        </message>
        <message>
            <source>Remove global variable.</source>
            <translation>Remove global variable.</translation>
        </message>
        <message>
            <source>Remove variable "%1"</source>
            <translation>Remove variable "%1"</translation>
        </message>
        <message>
            <source>Rename global variable.</source>
            <translation>Rename global variable.</translation>
        </message>
        <message>
            <source>Rename variable</source>
            <translation>Rename variable</translation>
        </message>
        <message>
            <source>Rename variable "%1"</source>
            <translation>Rename variable "%1"</translation>
        </message>
        <message>
            <source>S&amp;uspend</source>
            <translation>S&amp;uspend</translation>
        </message>
        <message>
            <source>Set subprogram name to "%1"</source>
            <translation>Set subprogram name to "%1"</translation>
        </message>
        <message>
            <source>Start &amp;all</source>
            <translation>Start &amp;all</translation>
        </message>
        <message>
            <source>Start current subprogram.</source>
            <translation>Start current subprogram.</translation>
        </message>
        <message>
            <source>Start main program.</source>
            <translation>Start main program.</translation>
        </message>
        <message>
            <source>Stop current program.</source>
            <translation>Stop current program.</translation>
        </message>
        <message>
            <source>Suspend current subprogram.</source>
            <translation>Suspend current subprogram.</translation>
        </message>
        <message>
            <source>Unnamed</source>
            <translation>Unnamed</translation>
        </message>
        <message>
            <source>Variable can not be removed because it is used in at least one subprogram.</source>
            <translation>Variable can not be removed because it is used in at least one subprogram.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::RenameSDFValidator</name>
        <message>
            <source>Enter a name.</source>
            <translation>Enter a name.</translation>
        </message>
        <message>
            <source>A subprogram of this name exists already.</source>
            <translation>A subprogram of this name exists already.</translation>
        </message>
        <message>
            <source>"nop" is no name for a subprogram.</source>
            <translation>"nop" is no name for a subprogram.</translation>
        </message>
        <message>
            <source>A name starts with neither "-" nor a blank, and ends with no blank.</source>
            <translation>A name starts with neither "-" nor a blank, and ends with no blank.</translation>
        </message>
        <message>
            <source>A name holds letters, digits, blanks, "#", "_", "-" and "|" only.</source>
            <translation>A name holds letters, digits, blanks, "#", "_", "-" and "|" only.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::SFCToolBar</name>
        <message>
            <source>Main program tools</source>
            <translation>Main program tools</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::SDFView</name>
        <message>
            <source>%1 of %2 function blocks cannot be inserted:
%3
Do you want to continue?</source>
            <translation>%1 of %2 function blocks cannot be inserted:
%3
Do you want to continue?</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copy</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Cut</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Paste</translation>
        </message>
        <message>
            <source>The function blocks cannot be inserted:
%1</source>
            <translation>The function blocks cannot be inserted:
%1</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::SFCView</name>
        <message>
            <source>Delete</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Delete whole branch</source>
            <translation>Delete whole branch</translation>
        </message>
        <message>
            <source>Insert</source>
            <translation>Insert</translation>
        </message>
        <message>
            <source>Insert alternative branch (left).</source>
            <translation>Insert alternative branch (left).</translation>
        </message>
        <message>
            <source>Insert alternative branch (right).</source>
            <translation>Insert alternative branch (right).</translation>
        </message>
        <message>
            <source>Insert jump (at the end of branch).</source>
            <translation>Insert jump (at the end of branch).</translation>
        </message>
        <message>
            <source>Insert parallel branch (left).</source>
            <translation>Insert parallel branch (left).</translation>
        </message>
        <message>
            <source>Insert parallel branch (right).</source>
            <translation>Insert parallel branch (right).</translation>
        </message>
        <message>
            <source>Insert step/transition (after).</source>
            <translation>Insert step/transition (after).</translation>
        </message>
        <message>
            <source>Insert step/transition (before).</source>
            <translation>Insert step/transition (before).</translation>
        </message>
        <message>
            <source>Unnamed</source>
            <translation>Unnamed</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::View</name>
        <message>
            <source>Close</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Close Tab</source>
            <translation>Close Tab</translation>
        </message>
        <message>
            <source>Main Program</source>
            <translation>Main Program</translation>
        </message>
        <message>
            <source>New Subprogram</source>
            <translation>New Subprogram</translation>
        </message>
        <message>
            <source>Rename Subprogram</source>
            <translation>Rename Subprogram</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Rename...</translation>
        </message>
        <message>
            <source>Subprogram</source>
            <translation>Subprogram</translation>
        </message>
        <message>
            <source>The main program tab cannot be closed.</source>
            <translation>The main program tab cannot be closed.</translation>
        </message>
        <message>
            <source>This will remove the subprogram from the project. Do you want to close the tab?</source>
            <translation>This will remove the subprogram from the project. Do you want to close the tab?</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::ViewCloseButton</name>
        <message>
            <source>Close tab (Ctrl+W)</source>
            <translation>Close tab (Ctrl+W)</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddDeviceDynamicActorVariant</name>
        <message>
            <source>Add unit "%1".</source>
            <translation>Add unit "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddDeviceDynamicVariable</name>
        <message>
            <source>Add input "%1".</source>
            <translation>Add input "%1".</translation>
        </message>
        <message>
            <source>Add output "%1".</source>
            <translation>Add output "%1".</translation>
        </message>
        <message>
            <source>Add variable "%1".</source>
            <translation>Add variable "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddDeviceInstance</name>
        <message>
            <source>Add device "%1".</source>
            <translation>Add device "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddGlobalVariable</name>
        <message>
            <source>Add global variable "%1".</source>
            <translation>Add global variable "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddSDFModel</name>
        <message>
            <source>Add subprogram "%1".</source>
            <translation>Add subprogram "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::ApplyProjectSettings</name>
        <message>
            <source>Apply project settings.</source>
            <translation>Apply project settings.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveDeviceDynamicActorVariant</name>
        <message>
            <source>Remove unit "%1".</source>
            <translation>Remove unit "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveDeviceDynamicVariable</name>
        <message>
            <source>Remove input "%1".</source>
            <translation>Remove input "%1".</translation>
        </message>
        <message>
            <source>Remove output "%1".</source>
            <translation>Remove output "%1".</translation>
        </message>
        <message>
            <source>Remove variable "%1".</source>
            <translation>Remove variable "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveDeviceInstance</name>
        <message>
            <source>Remove device "%1".</source>
            <translation>Remove device "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveGlobalVariable</name>
        <message>
            <source>Remove global variable "%1".</source>
            <translation>Remove global variable "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveSDFModel</name>
        <message>
            <source>Remove subprogram "%1".</source>
            <translation>Remove subprogram "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameDeviceDynamicVariable</name>
        <message>
            <source>Rename input "%1" to "%2".</source>
            <translation>Rename input "%1" to "%2".</translation>
        </message>
        <message>
            <source>Rename output "%1" to "%2".</source>
            <translation>Rename output "%1" to "%2".</translation>
        </message>
        <message>
            <source>Rename variable "%1" to "%2".</source>
            <translation>Rename variable "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameDeviceInstance</name>
        <message>
            <source>Rename device "%1" to "%2".</source>
            <translation>Rename device "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameGlobalVariable</name>
        <message>
            <source>Rename global variable "%1" to "%2".</source>
            <translation>Rename global variable "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameSDFModel</name>
        <message>
            <source>Rename subprogram "%1" to "%2".</source>
            <translation>Rename subprogram "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetDeviceDynamicActorVariantDisplayName</name>
        <message>
            <source>Rename unit "%1" to "%2".</source>
            <translation>Rename unit "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetDeviceVariableProperty</name>
        <message>
            <source>Set property "%1" of "%2"'s variable "%3" from "%4" to "%5".</source>
            <translation>Set property "%1" of "%2"'s variable "%3" from "%4" to "%5".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetDeviceVariableValue</name>
        <message>
            <source>Set value of variable %1 (device %2) to %3.</source>
            <translation>Set value of variable %1 (device %2) to %3.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetGlobalVariableValue</name>
        <message>
            <source>Set value of global variable %1 to %2.</source>
            <translation>Set value of global variable %1 to %2.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetVariableType</name>
        <message>
            <source>Set variable type from "%1" to "%2".</source>
            <translation>Set variable type from "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::exportdialogs::PdfPsExportDialog</name>
        <message>
            <source>Adjusted</source>
            <translation>Adjusted</translation>
        </message>
        <message>
            <source>Choose paper size here</source>
            <translation>Choose paper size here</translation>
        </message>
        <message>
            <source>Choose resolution here</source>
            <translation>Choose resolution here</translation>
        </message>
        <message>
            <source>Full page</source>
            <translation>Full page</translation>
        </message>
        <message>
            <source>PDF / PostScript export</source>
            <translation>PDF / PostScript export</translation>
        </message>
        <message>
            <source>Paper size</source>
            <translation>Paper size</translation>
        </message>
        <message>
            <source>Resolution (DPI)</source>
            <translation>Resolution (DPI)</translation>
        </message>
        <message>
            <source>Use this to specify a special resolution</source>
            <translation>Use this to specify a special resolution</translation>
        </message>
        <message>
            <source>User defined:</source>
            <translation>User defined:</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::exporting::PdfPsFile</name>
        <message>
            <source>The PostScript file "%1" could not be made: pdftops failed or is not installed.</source>
            <translation>The PostScript file "%1" could not be made: pdftops failed or is not installed.</translation>
        </message>
        <message>
            <source>The file "%1" could not be written.</source>
            <translation>The file "%1" could not be written.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::exporting::ProgramExport</name>
        <message>
            <source>Empty program</source>
            <translation>Empty program</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>The image file could not be saved.</source>
            <translation>The image file could not be saved.</translation>
        </message>
        <message>
            <source>The program is empty and therefore cannot be exported to PDF format.</source>
            <translation>The program is empty and therefore cannot be exported to PDF format.</translation>
        </message>
        <message>
            <source>The program is empty and therefore cannot be exported to an image.</source>
            <translation>The program is empty and therefore cannot be exported to an image.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::import::DeviceMappingDialog</name>
        <message>
            <source>(unassigned)</source>
            <translation>(unassigned)</translation>
        </message>
        <message>
            <source>Assigned device</source>
            <translation>Assigned device</translation>
        </message>
        <message>
            <source>Device mapping</source>
            <translation>Device mapping</translation>
        </message>
        <message>
            <source>Device name</source>
            <translation>Device name</translation>
        </message>
        <message>
            <source>Device type</source>
            <translation>Device type</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::import::SdfDialog</name>
        <message>
            <source>Available subprograms</source>
            <translation>Available subprograms</translation>
        </message>
        <message>
            <source>Due to the device configuration there is no subprogram that can be imported into this project.</source>
            <translation>Due to the device configuration there is no subprogram that can be imported into this project.</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>Import</translation>
        </message>
        <message>
            <source>Items which are grayed out cannot be imported due to improper device configuration.</source>
            <translation>Items which are grayed out cannot be imported due to improper device configuration.</translation>
        </message>
        <message>
            <source>Required but unavailable devices:
</source>
            <translation>Required but unavailable devices:
</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::settings::SettingsDialog</name>
        <message>
            <source>Device skill level:</source>
            <translation>Device skill level:</translation>
        </message>
        <message>
            <source>Project Settings</source>
            <translation>Project Settings</translation>
        </message>
        <message>
            <source>Skill settings</source>
            <translation>Skill settings</translation>
        </message>
        <message>
            <source>Type system skill level:</source>
            <translation>Type system skill level:</translation>
        </message>
        <message>
            <source>Unit skill level:</source>
            <translation>Unit skill level:</translation>
        </message>
        <message>
            <source>advanced</source>
            <translation>advanced</translation>
        </message>
        <message>
            <source>easy</source>
            <translation>easy</translation>
        </message>
        <message>
            <source>expert</source>
            <translation>expert</translation>
        </message>
        <message>
            <source>medium</source>
            <translation>medium</translation>
        </message>
        <message>
            <source>no restriction</source>
            <translation>no restriction</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::settings::SkillSlider</name>
        <message>
            <source>n/a</source>
            <translation>n/a</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::ConnectorItem</name>
        <message>
            <source>remove incident edges</source>
            <translation>remove incident edges</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::Model</name>
        <message>
            <source>"%1": %2</source>
            <translation>"%1": %2</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Paste</translation>
        </message>
        <message>
            <source>the device "%1" has none left of what it needs</source>
            <translation>the device "%1" has none left of what it needs</translation>
        </message>
        <message>
            <source>this subprogram offers no block of its kind</source>
            <translation>this subprogram offers no block of its kind</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::VariableItem</name>
        <message>
            <source>Set value of "%1" of "%2" to "%3" in "%4".</source>
            <translation>Set value of "%1" of "%2" to "%3" in "%4".</translation>
        </message>
        <message>
            <source>The value "%1" was not written to the board.</source>
            <translation>The value "%1" was not written to the board.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddActor</name>
        <message>
            <source>Add unit "%1" to "%2".</source>
            <translation>Add unit "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddDelay</name>
        <message>
            <source>Add delay between "%1" and "%2" in "%3".</source>
            <translation>Add delay between "%1" and "%2" in "%3".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddNet</name>
        <message>
            <source>Add net between "%1" and "%2" in "%3".</source>
            <translation>Add net between "%1" and "%2" in "%3".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddText</name>
        <message>
            <source>Add text "%1" to "%2".</source>
            <translation>Add text "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::Move</name>
        <message>
            <source>Move "%1" to (%2, %3) in "%4".</source>
            <translation>Move "%1" to (%2, %3) in "%4".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveActor</name>
        <message>
            <source>Remove "%1" from "%2".</source>
            <translation>Remove "%1" from "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveDelay</name>
        <message>
            <source>Remove delay from "%1".</source>
            <translation>Remove delay from "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveNet</name>
        <message>
            <source>Remove net from "%1".</source>
            <translation>Remove net from "%1".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveText</name>
        <message>
            <source>Remove text "%1" from "%2".</source>
            <translation>Remove text "%1" from "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::Resize</name>
        <message>
            <source>Resize "%1" to (%2, %3) in "%4".</source>
            <translation>Resize "%1" to (%2, %3) in "%4".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::SetProperty</name>
        <message>
            <source>Set property "%1" of "%2" to "%3" in "%4".</source>
            <translation>Set property "%1" of "%2" to "%3" in "%4".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::ActorItem</name>
        <message>
            <source>&amp;Properties...</source>
            <translation>&amp;Properties...</translation>
        </message>
        <message>
            <source>Display &amp;name</source>
            <translation>Display &amp;name</translation>
        </message>
        <message>
            <source>Hide name</source>
            <translation>Hide name</translation>
        </message>
        <message>
            <source>Show name</source>
            <translation>Show name</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::Model</name>
        <message>
            <source>Add net</source>
            <translation>Add net</translation>
        </message>
        <message>
            <source>Fit</source>
            <translation>Fit</translation>
        </message>
        <message>
            <source>Move selection</source>
            <translation>Move selection</translation>
        </message>
        <message>
            <source>New &amp;text item</source>
            <translation>New &amp;text item</translation>
        </message>
        <message>
            <source>New Text</source>
            <translation>New Text</translation>
        </message>
        <message>
            <source>Original size</source>
            <translation>Original size</translation>
        </message>
        <message>
            <source>Remove function block</source>
            <translation>Remove function block</translation>
        </message>
        <message>
            <source>Remove net</source>
            <translation>Remove net</translation>
        </message>
        <message>
            <source>Remove selection</source>
            <translation>Remove selection</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::NameItem</name>
        <message>
            <source>Rename function block "%1" to "%2"</source>
            <translation>Rename function block "%1" to "%2"</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::NetItem</name>
        <message>
            <source>An input cannot be connected to another input: draw the net from an output.</source>
            <translation>An input cannot be connected to another input: draw the net from an output.</translation>
        </message>
        <message>
            <source>An output cannot be connected to another output: draw the net to an input.</source>
            <translation>An output cannot be connected to another output: draw the net to an input.</translation>
        </message>
        <message>
            <source>The input "%1" already has a net: an input takes one net only.</source>
            <translation>The input "%1" already has a net: an input takes one net only.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::TextItem</name>
        <message>
            <source>Change text from "%1" to "%2".</source>
            <translation>Change text from "%1" to "%2".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::StateWidget</name>
        <message>
            <source>Inputs</source>
            <translation>Inputs</translation>
        </message>
        <message>
            <source>Internal state</source>
            <translation>Internal state</translation>
        </message>
        <message>
            <source>Outputs</source>
            <translation>Outputs</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::StateWidgetTable</name>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Value</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::StateWidgetTableDelegate</name>
        <message>
            <source>Set type of "%1" to "%2" in "%3".</source>
            <translation>Set type of "%1" to "%2" in "%3".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::UnitDialog</name>
        <message>
            <source>Advanced</source>
            <translation>Advanced</translation>
        </message>
        <message>
            <source>Simple</source>
            <translation>Simple</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::model::Model</name>
        <message>
            <source>Main program</source>
            <translation>Main program</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::model::actions::InsertBranch</name>
        <message>
            <source>Insert branch (%1).</source>
            <translation>Insert branch (%1).</translation>
        </message>
        <message>
            <source>left</source>
            <translation>left</translation>
        </message>
        <message>
            <source>right</source>
            <translation>right</translation>
        </message>
        <message>
            <source>The branch is not inserted: the chart would hold %1 constructs nested in one another, more than the %2 a chart may hold.</source>
            <translation>The branch is not inserted: the chart would hold %1 constructs nested in one another, more than the %2 a chart may hold.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::model::actions::InsertJump</name>
        <message>
            <source>Insert jump (at end of branch).</source>
            <translation>Insert jump (at end of branch).</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::model::actions::InsertStepTransition</name>
        <message>
            <source>Insert step transition (%1).</source>
            <translation>Insert step transition (%1).</translation>
        </message>
        <message>
            <source>after</source>
            <translation>after</translation>
        </message>
        <message>
            <source>before</source>
            <translation>before</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::model::actions::RemoveItem</name>
        <message>
            <source>Remove item.</source>
            <translation>Remove item.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::JumpItemEditor</name>
        <message>
            <source>Set jump destination to "%1"</source>
            <translation>Set jump destination to "%1"</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::SDFEditor</name>
        <message>
            <source>---</source>
            <translation>---</translation>
        </message>
        <message>
            <source>Set subprogram name to "%1"</source>
            <translation>Set subprogram name to "%1"</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::StepItem</name>
        <message>
            <source>&amp;Go to subprogram</source>
            <translation>&amp;Go to subprogram</translation>
        </message>
        <message>
            <source>Ctrl+G</source>
            <translation>Ctrl+G</translation>
        </message>
        <message>
            <source>Ctrl+T</source>
            <translation>Ctrl+T</translation>
        </message>
        <message>
            <source>Set &amp;timeslice...</source>
            <translation>Set &amp;timeslice...</translation>
        </message>
        <message>
            <source>Set time slice</source>
            <translation>Set time slice</translation>
        </message>
        <message>
            <source>Set timeslice for the subprogram</source>
            <translation>Set timeslice for the subprogram</translation>
        </message>
        <message>
            <source>Switch to or create new subprogram</source>
            <translation>Switch to or create new subprogram</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::StepItemEditor</name>
        <message>
            <source>Set step name to "%1"</source>
            <translation>Set step name to "%1"</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::TransitionItemEditor</name>
        <message>
            <source>Set transition condition to "%1"</source>
            <translation>Set transition condition to "%1"</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::View</name>
        <message>
            <source>Original size</source>
            <translation>Original size</translation>
        </message>
    </context>
    <context>
        <name>tolvane::variablemanager::MainView</name>
        <message>
            <source>Add...</source>
            <translation>Add...</translation>
        </message>
        <message>
            <source>Remove</source>
            <translation>Remove</translation>
        </message>
    </context>
    <context>
        <name>tolvane::variablemanager::Model</name>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Value</translation>
        </message>
    </context>
    <context>
        <name>tolvane::variablemanager::Window</name>
        <message>
            <source>Variable manager</source>
            <translation>Variable manager</translation>
        </message>
    </context>
</TS>
