// The page view of the preview: a scroll area holding one page control that shows the preview recorder's
// current page at a zoom, with its frame and shadow.
#pragma once

#include <QScrollArea>
#include <QWidget>

#include "reports/qt/TPrinterPrevu.h"

namespace kel {

class TPageZoom : public QWidget {
public:
  explicit TPageZoom(TPrinterPrevu& Enregistreur, QWidget* Parent = nullptr);
  int Zoom() const { return FZoom; }
  // The page with its margins at the zoom, plus 4 for the shadow.
  void SetZoom(int Valeur);

protected:
  void paintEvent(QPaintEvent* Evenement) override;

private:
  TPrinterPrevu& FEnregistreur;
  int FZoom = 100;
};

enum TZoomState : uint8_t { zsZoomToFit = 0, zsZoomToWidth, zsZoomOther };

class TPreview : public QScrollArea {
public:
  explicit TPreview(TPrinterPrevu& Enregistreur, QWidget* Parent = nullptr);
  TPageZoom* PageZoom() const { return FPageZoom; }
  int PageNumber() const { return FPageNumber; }
  void SetPageNumber(int Valeur);
  int Zoom() const { return FZoom; }
  void SetZoom(int Valeur);
  TZoomState ZoomState() const { return FZoomState; }
  void ZoomToFit();
  void ZoomToWidth();

protected:
  void resizeEvent(QResizeEvent* Evenement) override;

private:
  void Disposer();
  TPrinterPrevu& FEnregistreur;
  TPageZoom* FPageZoom;
  int FPageNumber = 1;
  int FZoom = 100;
  TZoomState FZoomState = zsZoomToFit;
};

}  // namespace kel
