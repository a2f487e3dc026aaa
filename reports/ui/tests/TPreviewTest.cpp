/*
 * Records a two-page print, then drives the preview built on it through zoom and page changes,
 * checking its state, its size and the pixels it paints.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "reports/ui/TPreview.h"

using namespace kel;

TEST(TPreview, PageMontreeAuZoom) {
  TPrinterPrevu enregistreur;
  enregistreur.BeginDoc();
  // The low byte of the colour is red, so 0x000000FF reads back as QColor(255, 0, 0) in the
  // grabbed image.
  enregistreur.Canevas().DefinirBrosse(0x000000FF, bsSolid);
  enregistreur.Canevas().RemplirRectangle({0, 0, 748, 1078});
  enregistreur.NewPage();
  enregistreur.EndDoc();
  TPreview vue(enregistreur);
  vue.resize(1000, 800);
  vue.SetZoom(100);
  EXPECT_EQ(vue.ZoomState(), zsZoomToFit);  // 100 already: nothing changes
  vue.SetZoom(50);
  EXPECT_EQ(vue.ZoomState(), zsZoomOther);
  vue.SetZoom(100);
  EXPECT_EQ(vue.PageZoom()->width(), 790);
  EXPECT_EQ(vue.PageZoom()->height(), 1120);
  vue.ZoomToWidth();
  EXPECT_EQ(vue.Zoom(), ZoomLargeur(enregistreur, vue.viewport()->width()));
  EXPECT_EQ(vue.ZoomState(), zsZoomToWidth);
  vue.SetPageNumber(2);
  EXPECT_EQ(enregistreur.PageNumber(), 2);
  // Only two pages were recorded, so asking for page 7 leaves the view on page 2.
  vue.SetPageNumber(7);
  EXPECT_EQ(vue.PageNumber(), 2);
  // Page 1, red, inside its margins; white margin; black shadow.
  vue.SetPageNumber(1);
  vue.SetZoom(100);
  const QImage image = vue.PageZoom()->grab().toImage();
  EXPECT_EQ(image.pixelColor(400, 500), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(789, 600), QColor(Qt::black));
}
