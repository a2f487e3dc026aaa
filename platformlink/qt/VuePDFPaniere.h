// The PDF view of the basket viewer: one page at a time (or two side by side) in a scroll area, drawn by the
// reports' poppler page reader (IDocumentPDF) at the zoom asked. The view works on a copy of the file's pages: a
// deleted page leaves the copy only, a rotated page turns in the view only; the kept pages are written by libqpdf.
#pragma once

#include <QLabel>
#include <QScrollArea>

#include <memory>
#include <string>
#include <vector>

namespace kel {

class IDocumentPDF;

class TVuePDFPaniere : public QScrollArea {
  Q_OBJECT
public:
  explicit TVuePDFPaniere(QWidget* Parent = nullptr);
  ~TVuePDFPaniere() override;

  // Opens the file (false when it cannot be read: nothing shown) and shows its first page.
  bool OuvrirFichier(const std::string& Fichier);
  // Drops the file: no page.
  void Fermer();
  const std::string& Fichier() const { return FFichier; }
  bool PageAffichee() const { return FDocument != nullptr && !FPages.empty(); }

  // The pages of the copy (source pages from 1) and the current one (from 0).
  const std::vector<int>& Pages() const { return FPages; }
  int NbPages() const { return static_cast<int>(FPages.size()); }
  int PageCourante() const { return FPage; }
  void AllerPage(int Page);  // from 0, kept within the copy
  // Deletes page p (from 0) of the copy.
  void SupprimerPage(int Page);
  // Writes the pages of the copy into Cible; the number written, -1 on failure.
  int EcrirePages(const std::string& Cible) const;

  // Zoom in percent (10 at least); ZoomAvant/ZoomArriere take the view's own step.
  int Zoom() const { return FZoom; }
  void DefinirZoom(int Zoom);
  void ZoomAvant();
  void ZoomArriere();
  static constexpr int PasZoom = 25;

  // Two pages side by side: the current one and the next (when there is one).
  bool DeuxPages() const { return FDeuxPages; }
  void DefinirDeuxPages(bool Deux);

  // Turns the current page by 90 degrees.
  void Pivoter();
  int Rotation(int Page) const;

  // Scrolls by Pas pixels (negative: up or left); scrolling up or left stops at 0.
  void DefilerVertical(int Pas);
  void DefilerHorizontal(int Pas);
  void Haut();  // top of the current page
  void Bas();   // bottom of the current page

  // The drawn page, for the tests' eyes.
  QImage ImagePage() const;

signals:
  void PageChangee(int Page);

protected:
  void wheelEvent(QWheelEvent* Event) override;

private:
  void Redessiner();
  // Page p of the copy (from 0) drawn at the zoom, turned as asked.
  QImage ImagePageCopie(int Page) const;
  std::string FFichier;
  std::unique_ptr<IDocumentPDF> FDocument;
  std::vector<int> FPages;
  std::vector<int> FRotations;  // per page of the copy, in quarter turns
  int FPage = 0;
  int FZoom = 100;
  bool FDeuxPages = false;
  QLabel* FImage;
};

}  // namespace kel
