// The desktop's stand-in for the event schedule that a phone gets from remote
// configuration. The remote value "event_online" may be the word "weekly": then the seven
// built-in events take turns, one a week from Monday to Monday by the local calendar, so the
// event tab always holds a running event with a true countdown. Any other value is passed on
// as it stands.
package com.korvane.game;

import java.time.DayOfWeek;
import java.time.LocalDate;
import java.time.format.DateTimeFormatter;
import java.time.temporal.ChronoUnit;
import java.time.temporal.TemporalAdjusters;

public final class EventSchedule {
    public static final String KEY = "event_online";
    public static final String WEEKLY = "weekly";
    static final int BUILT_IN_EVENTS = 7;
    static final int VERSION = 1;
    // The Monday from which the turns are counted.
    private static final LocalDate FIRST_MONDAY = LocalDate.of(2024, 1, 1);
    private static final DateTimeFormatter DAY = DateTimeFormatter.ofPattern("yyMMdd");

    private EventSchedule() {}

    // The remote value as the game receives it.
    public static String resolve(String name, String value) {
        return KEY.equals(name) && WEEKLY.equals(value.trim()) ? forDay(LocalDate.now()) : value;
    }

    // id-version-random-first-end for the week that holds `day`.
    static String forDay(LocalDate day) {
        LocalDate monday = day.with(TemporalAdjusters.previousOrSame(DayOfWeek.MONDAY));
        long week = ChronoUnit.WEEKS.between(FIRST_MONDAY, monday);
        int event = (int) Math.floorMod(week, (long) BUILT_IN_EVENTS) + 1;
        return event + "-" + VERSION + "-0-" + monday.format(DAY) + "-" + monday.plusWeeks(1).format(DAY);
    }
}
