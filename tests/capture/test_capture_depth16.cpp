// Reading a 16-bit X screen (5 bits of red, 6 of green, 5 of blue): each channel is scaled to
// eight bits, so white reads as FFFFFF and the pure colours at full strength. Run by
// with_depth16.sh on an Xvfb of its own.
#include "XcbScreen.h"

#include <QTest>
#include <xcb/xcb.h>

class TestCaptureDepth16 : public QObject {
    Q_OBJECT
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;

    // A window filled with one pixel value of the screen's own format, mapped at 0,0.
    xcb_window_t Fill(std::uint32_t pixel) {
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t values[] = {pixel, 1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 32, 32, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection, window);
        xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return window;
    }

private slots:
    void initTestCase() {
        connection = xcb_connect(nullptr, nullptr);
        QVERIFY(connection && !xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        QCOMPARE(int(screen->root_depth), 16);
    }
    void cleanupTestCase() {
        if (connection)
            xcb_disconnect(connection);
    }

    void channelsAreScaledToEightBits_data() {
        QTest::addColumn<uint>("pixel");
        QTest::addColumn<uint>("colour"); // 0x00BBGGRR
        QTest::newRow("white") << 0xFFFFu << 0xFFFFFFu;
        QTest::newRow("black") << 0x0000u << 0x000000u;
        QTest::newRow("red") << 0xF800u << 0x0000FFu;
        QTest::newRow("green") << 0x07E0u << 0x00FF00u;
        QTest::newRow("blue") << 0x001Fu << 0xFF0000u;
        QTest::newRow("mid grey") << 0x8410u << 0x848284u; // 16 of 31, 32 of 63
    }
    void channelsAreScaledToEightBits() {
        QFETCH(uint, pixel);
        QFETCH(uint, colour);
        const xcb_window_t window = Fill(pixel);
        XcbScreen reader(connection, screen->root);
        QCOMPARE(uint(reader.Pixel({10, 10})), colour);
        const QImage area = reader.Area({8, 8, 4, 4});
        QCOMPARE(area.pixel(1, 1) & 0xFFFFFFu,
                 (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF));
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }
};

QTEST_GUILESS_MAIN(TestCaptureDepth16)
#include "test_capture_depth16.moc"
