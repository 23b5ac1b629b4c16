#!/usr/bin/env python3
"""What a screen reader finds in the window: rows as text, the heading, the controls with their
roles and states, and the menu with its check marks."""

import pyatspi

from e2e_support import (Failure, Runetab, check_equal, describe_role, find, is_checked, is_enabled, main, states,
                         wait_until)

HINT = "Nel tuo documento, tieni premuto <ALT> mentre digiti il codice numerico con il keypad..."


def window_reads_as_text_with_states(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    problems = []

    def expect(actual, expected, what):
        if isinstance(expected, pyatspi.Role):  # the tree's roles are of another enum type
            actual, expected = describe_role(actual), describe_role(expected)
        if actual != expected:
            problems.append(f"{what}: expected {expected!r}, got {actual!r}")

    expect(program.top_level().getRole(), pyatspi.ROLE_FRAME, "role of the main window")
    rows = program.rows()
    # Each row decoded from code page 850: the blank of code 32 first, é for 130, the no-break space last.
    expect((rows[0], rows[-1]), ("   Alt 32", "\u00a0  Alt 255"), "first and last row")
    expect([row for row in rows if row.endswith((" 130", " 171"))], ["\u00e9  Alt 130", "\u00bd  Alt 171"],
           "rows of codes 130 and 171")
    expect(program.heading(), "Chr    Codice Keypad", "heading")
    # The list is called by its heading, as a field by its label, and described by the hint while that is on.
    expect((program.list().name, program.list().description), ("Chr    Codice Keypad", HINT),
           "name and description of the list")
    expect(pyatspi.STATE_FOCUSABLE in states(program.list()), True, "the list focusable")
    expect(find(program.top_level(), None, " Caratteri ") is not None, True, "group box caption")
    for role, name, checked in [
        (pyatspi.ROLE_RADIO_BUTTON, "Tutti", True),
        (pyatspi.ROLE_RADIO_BUTTON, "Solo Estesi", False),
        (pyatspi.ROLE_RADIO_BUTTON, "Euro \u20ac", False),
        (pyatspi.ROLE_CHECK_BOX, "Solo Stampabili", True),
    ]:
        control = program.button(name)
        expect(control.getRole(), role, f"role of {name!r}")
        expect((is_checked(control), is_enabled(control)), (checked, True), f"{name!r} (checked, enabled)")
        expect(pyatspi.STATE_FOCUSABLE in states(control), True, f"{name!r} focusable")

    expect(program.menu_entries("File"), [("Esci", False)], "file menu")
    expect(program.menu_entries("Opzioni"), [
        ("Lingue...", False),
        ("In primo piano", True),
        ("Muovibile", False),
        ("Vedi consiglio...", True),
        ("Nascondi Filtri...", False),
    ], "options menu with its marks")
    expect(program.menu_entries("Opzioni", "Lingue..."), [("Italiano", True), ("English", False)],
           "language menu with its marks")
    if problems:
        raise Failure("\n  ".join(["what a screen reader finds differs:"] + problems))


def checked_states_follow_the_clicks(executable, sandbox):
    program = Runetab(executable, sandbox)
    program.wait_row_count(195)
    program.click_button("Solo Estesi")
    program.wait_row_count(100)
    wait_until("'Solo Estesi' checked and 'Tutti' not",
               lambda: is_checked(program.button("Solo Estesi")) and not is_checked(program.button("Tutti")))
    program.click_button("Euro \u20ac")
    program.wait_row_count(3)
    box = program.button("Solo Stampabili")
    check_equal((is_checked(box), is_enabled(box)), (True, False), "check box in the Euro mode (checked, enabled)")
    check_equal(program.menu_marks("Opzioni")["Vedi consiglio..."], False, "hint mark in the Euro mode")
    wait_until("the list called by the keyboard heading, with no description once the hint is off",
               lambda: (program.list().name, program.list().description) == ("Chr    Codice Tastiera", ""))


if __name__ == "__main__":
    main([window_reads_as_text_with_states, checked_states_follow_the_clicks])
