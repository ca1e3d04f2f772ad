# The sources of the calculator library, dresk_calculator: everything of the
# program that needs no Qt. The program's build and the fuzz build (its own
# clang project under tools/fuzz) both compile this one list.
#   DRESK_ROOT: the repository's top directory, set before the include.

# The form's state, the formulas, number texts, the window model and the
# recalculation pass.
set(DRESK_CALCULATOR_CORE_SOURCES
  core/accessible_names.cpp
  core/cables.cpp
  core/companion_formulas.cpp
  core/controls.cpp
  core/copy_text.cpp
  core/defaults.cpp
  core/edit_history.cpp
  core/explain.cpp
  core/extended.cpp
  core/field_typing.cpp
  core/form.cpp
  core/key_typing.cpp
  core/formulas.cpp
  core/keyboard_order.cpp
  core/materials.cpp
  core/number_text.cpp
  core/recalculate.cpp
  core/stub_measure.cpp
  core/window.cpp)

# One file per calculator panel: its handlers.
set(DRESK_CALCULATOR_PANEL_SOURCES
  panels/coax_lengths_panel.cpp
  panels/dish_panel.cpp
  panels/fraction_panel.cpp
  panels/round_conductor_panel.cpp
  panels/strip_line_panel.cpp
  panels/transition_panel.cpp
  panels/vswr_panel.cpp)

# The shell's logic that any platform shares: start-up, settings, placement,
# data folders, the command line, and the headless platform.
set(DRESK_CALCULATOR_SHELL_SOURCES
  shell/logic/cable_files.cpp
  shell/logic/command_line.cpp
  shell/logic/control_table.cpp
  shell/logic/data_choices.cpp
  shell/logic/data_paths.cpp
  shell/logic/file_date.cpp
  shell/logic/headless_platform.cpp
  shell/logic/help_placement.cpp
  shell/logic/menu_groups.cpp
  shell/logic/placement.cpp
  shell/logic/process_signals.cpp
  shell/logic/settings_file.cpp
  shell/logic/small_file.cpp
  shell/logic/startup.cpp
  shell/logic/tabs.cpp
  shell/logic/version_info.cpp)

set(DRESK_CALCULATOR_SOURCES "")
foreach(source IN LISTS DRESK_CALCULATOR_CORE_SOURCES DRESK_CALCULATOR_PANEL_SOURCES
                        DRESK_CALCULATOR_SHELL_SOURCES)
  list(APPEND DRESK_CALCULATOR_SOURCES ${DRESK_ROOT}/${source})
endforeach()
