#pragma once

#include <QMainWindow>

#include "quillmere/core.h"

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    quillmere::ScrollbarDesign& Design() { return design_; }

private:
    void Form_Load();

    quillmere::ScrollbarDesign design_;
};
