// The editor's answers to the layer panels, the design panel, the labels and
// the wizard, where the resize frame does the work.
#include "editor/QVDrawingViewController.h"

#include "editor/layers/LayerFrame.h"
#include "editor/EditorTextToolBar.h"
#include "editor/paint/EditorPaintTools.h"

void QVDrawingViewController::quickTransformActionCall()
{
    layerFrame().quickTransformActionCall();
}

void QVDrawingViewController::transformActiveLayer()
{
    layerFrame().transformActiveLayer();
}

void QVDrawingViewController::updateResizeButtonsPosition()
{
    layerFrame().updateResizeButtonsPosition();
}

void QVDrawingViewController::setUpResizeButtonsAndView(QVStickerLabelView& label)
{
    layerFrame().setUpResizeButtonsAndView(label);
}
