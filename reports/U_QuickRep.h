// The banded edition engine of the report editions: a report (TQuickRep) made of bands (title, page header,
// column header, detail, summary, page footer), each holding printables placed in millimetres (labels,
// expressions, system data, shapes). Preparing the report lays the bands out page by page through ICanevas
// into a page sink (the Qt side records each page as a QPicture) and, when one is given, hands every text
// with its position to an export filter, in the order the filter expects (Start, then NewPage, TextOut...,
// EndPage per page, then Finish).
//
// Two events serve the editions: OnPrint of a label, before it prints (it may change the text), and
// AfterPrint of a band, after it printed. A label that stretches grows its band; a detail band that does not
// fit the rest of the page starts the next one. Device units are pixels at 96 per inch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/ICanevas.h"
#include "reports/U_QRExport.h"

namespace kel {

class TQuickRep;
class TQRCustomBand;

// Millimetres to device pixels (96 per inch), rounded.
int32_t MmVersPixels(double Mm);

// The pages a report is prepared into.
class IPagesQuickRep {
public:
  virtual ~IPagesQuickRep() = default;
  // The canvas of a new page of that size in pixels.
  virtual ICanevas& DebuterPage(int32_t Largeur, int32_t Hauteur) = 0;
  virtual void FinirPage() = 0;
};

// What a printable draws with while the report is prepared.
struct TQRContexte {
  ICanevas* Canevas = nullptr;
  TQRExportFilter* Filtre = nullptr;
  TQuickRep* Rapport = nullptr;
};

class TQRPrintable {
public:
  virtual ~TQRPrintable() = default;
  std::string Name;
  double Left = 0, Top = 0, Width = 0, Height = 0;  // millimetres within the band
  bool Enabled = true;
  TQRCustomBand* Parent = nullptr;

  // Height in pixels the printable needs below its top (its own height unless it stretches).
  virtual int32_t HauteurNecessaire(TQRContexte& Contexte);
  virtual void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) = 0;
};

enum class TQRSysDataType { qrsDate, qrsTime, qrsDateTime, qrsPageNumber, qrsReportTitle, qrsDetailNo };

// A text printable: the label, the expression and the system data.
class TQRCustomLabel : public TQRPrintable {
public:
  TPoliceCanevas Font;
  TAlignementTexte Alignment = taGauche;
  bool WordWrap = false;
  bool AutoStretch = false;
  // Before the label prints: the text it is about to print, which the handler may change.
  std::function<void(TQRCustomLabel& Sender, std::string& Value)> OnPrint;

  // The text before OnPrint.
  virtual std::string Valeur(TQRContexte& Contexte) = 0;

  int32_t HauteurNecessaire(TQRContexte& Contexte) override;
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override;

private:
  // The lines of the text within the width (one line unless it wraps).
  std::vector<std::string> Lignes(TQRContexte& Contexte, const std::string& Texte);
  std::string TexteAImprimer(TQRContexte& Contexte);
};

class TQRLabel : public TQRCustomLabel {
public:
  std::string Caption;
  std::string Valeur(TQRContexte&) override { return Caption; }
};

// A text computed when it prints (the current line of a strings band, a field...).
class TQRExpr : public TQRCustomLabel {
public:
  std::function<std::string()> Expression;
  std::string Valeur(TQRContexte&) override { return Expression ? Expression() : std::string(); }
};

class TQRSysData : public TQRCustomLabel {
public:
  TQRSysDataType Data = TQRSysDataType::qrsDate;
  // Written in front of the value ("Page - ").
  std::string Text;
  std::string Valeur(TQRContexte& Contexte) override;
};

enum class TQRShapeType { qrsRectangle, qrsHorLine, qrsVertLine };

class TQRShape : public TQRPrintable {
public:
  TQRShapeType Shape = TQRShapeType::qrsRectangle;
  TColor PenColor = clBlack;
  int32_t PenWidth = 1;
  TColor BrushColor = clWhite;
  TStyleBrosse BrushStyle = bsClear;
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override;
};

enum class TQRBandType { rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbSummary, rbPageFooter };

class TQRCustomBand {
public:
  explicit TQRCustomBand(TQRBandType Type) : BandType(Type) {}
  virtual ~TQRCustomBand() = default;
  TQRCustomBand(const TQRCustomBand&) = delete;
  TQRCustomBand& operator=(const TQRCustomBand&) = delete;

  std::string Name;
  TQRBandType BandType;
  double Height = 10;  // millimetres
  bool Enabled = true;
  // The band starts a new page (not on the first band of a page).
  bool ForceNewPage = false;
  // Before the band prints: PrintBand false leaves it out.
  std::function<void(TQRCustomBand& Sender, bool& PrintBand)> BeforePrint;
  // After the band printed (BandPrinted false when BeforePrint left it out).
  std::function<void(TQRCustomBand& Sender, bool BandPrinted)> AfterPrint;

  // Adds a printable the band owns.
  template <typename T> T& Ajouter(std::string Nom = std::string()) {
    auto p = std::make_unique<T>();
    p->Name = std::move(Nom);
    p->Parent = this;
    T& ref = *p;
    FElements.push_back(std::move(p));
    return ref;
  }
  const std::vector<std::unique_ptr<TQRPrintable>>& Elements() const { return FElements; }
  TQRPrintable* Trouver(const std::string& Nom) const;
  // Moves the band's printable last, so that it prints over the others; nothing for one of another band.
  void AmenerAuPremierPlan(const TQRPrintable& Element);

  // Its height in pixels this time (grown by stretching printables).
  int32_t HauteurNecessaire(TQRContexte& Contexte);
  void Imprimer(TQRContexte& Contexte, int32_t X, int32_t Y);

private:
  std::vector<std::unique_ptr<TQRPrintable>> FElements;
};

class TQRBand : public TQRCustomBand {
public:
  explicit TQRBand(TQRBandType Type = TQRBandType::rbDetail) : TQRCustomBand(Type) {}
};

// A detail band over a list of strings: it prints once per item; Item() is the item being printed.
class TQRStringsBand : public TQRCustomBand {
public:
  TQRStringsBand() : TQRCustomBand(TQRBandType::rbDetail) {}
  TStringList Items;
  const std::string& Item() const { return FItem; }
  void DefinirItem(std::string Valeur) { FItem = std::move(Valeur); }

private:
  std::string FItem;
};

enum class TQROrientation { poPortrait, poLandscape };

struct TQRPage {
  double Width = 210, Length = 297;  // millimetres, portrait
  double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;
  TQROrientation Orientation = TQROrientation::poPortrait;
};

class TQuickRep {
public:
  TQuickRep() = default;
  virtual ~TQuickRep() = default;
  TQuickRep(const TQuickRep&) = delete;
  TQuickRep& operator=(const TQuickRep&) = delete;

  std::string Name;
  std::string ReportTitle;
  TQRPage Page;
  TPoliceCanevas Font;
  bool FirstPageHeader = true;
  bool LastPageFooter = true;
  // The data: OnNeedData, when set, is asked before every detail (MoreData false ends the data); else a
  // strings band prints its items; else the detail bands print RecordCount times.
  std::function<void(TQuickRep& Sender, bool& MoreData)> OnNeedData;
  int RecordCount = 1;
  // After the report's pages were written to a file (PDF export).
  std::function<void(TQuickRep& Sender)> AfterPrint;

  template <typename T = TQRBand> T& AjouterBande(TQRBandType Type, std::string Nom = std::string()) {
    auto b = std::make_unique<T>();
    b->BandType = Type;
    b->Name = std::move(Nom);
    T& ref = *b;
    FBandes.push_back(std::move(b));
    return ref;
  }
  const std::vector<std::unique_ptr<TQRCustomBand>>& Bandes() const { return FBandes; }
  TQRCustomBand* Bande(TQRBandType Type) const;

  // Lays the report out into Pages (and Filtre when not null): the number of pages.
  int Preparer(IPagesQuickRep& Pages, TQRExportFilter* Filtre = nullptr);
  // During preparation: the page being laid out (from 1), the detail number (from 1).
  int PageNumber() const { return FPageNumber; }
  int RecordNumber() const { return FRecordNumber; }
  // The moment the preparation started (date and time of the system data).
  TDateTime DateImpression() const { return FDate; }
  // During preparation: the next detail starts a new page.
  void NewPage() { FSautDemande = true; }
  // Page size in pixels, orientation applied.
  int32_t LargeurPage() const;
  int32_t HauteurPage() const;

private:
  void DebuterPage();
  void FinirPage(bool Derniere);
  void ImprimerBande(TQRCustomBand& Bande);
  bool Place(int32_t Hauteur) const;
  int32_t HauteurBande(TQRBandType Type);

  std::vector<std::unique_ptr<TQRCustomBand>> FBandes;
  IPagesQuickRep* FPages = nullptr;
  TQRContexte FContexte;
  int FPageNumber = 0;
  int FRecordNumber = 0;
  int32_t FY = 0;
  int32_t FYCorps = 0;  // where the body of the page starts, below its headers
  bool FPageOuverte = false;
  bool FSautDemande = false;
  TDateTime FDate = 0;
};

}  // namespace kel
