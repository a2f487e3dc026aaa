// The banded edition engine of the report editions: a report (TQuickRep) made of bands (title, page header,
// column header, detail, summary, page footer), each holding printables placed in millimetres (labels,
// expressions, system data, shapes). Preparing the report lays the bands out page by page through ICanevas
// into a page sink (the Qt side records each page as a QPicture) and, when one is given, hands every text
// with its position to an export filter, in the order the filter expects (Start, then NewPage, TextOut...,
// EndPage per page, then Finish).
//
// Two events serve the editions: OnPrint of a label, before it prints (it may change the text), and
// AfterPrint of a band, after it printed; the report's BeforePrint runs before each layout. A label that stretches grows its band; a body band that does not
// fit the rest of the page starts the next one. Device units are pixels at 96 per inch.
//
// The data: the report walks its dataset (else OnNeedData, a strings band or a record count), printing per
// record its group headers whose expression changed (after the footers of the groups they close), the
// detail band, then its sub-details and loop bands, each walking its own data. A child band follows its
// parent whether or not the parent printed, and decides for itself. Multi-column pages are not built: no
// edition lays its details in columns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/ICanevas.h"
#include "reports/U_ParametresEdition.h"
#include "reports/U_QRExport.h"

namespace kel {

class TMemTable;
class TQuickRep;
class TQRCustomBand;
class TQRSubDetail;

// Millimetres to device pixels (96 per inch), rounded.
int32_t MmVersPixels(double Mm);
// The font as an export filter receives it.
TQRPolice PoliceExport(const TPoliceCanevas& Police);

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
  // The label is as wide as its text: one line whatever WordWrap, nothing to stretch.
  bool AutoSize = false;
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

// A text of several lines (a memo): its lines one below the other, each wrapped to the width.
class TQRMemo : public TQRCustomLabel {
public:
  TQRMemo() { WordWrap = true; }
  TStringList Lines;
  std::string Valeur(TQRContexte&) override {
    std::string texte;
    for (size_t i = 0; i < Lines.size(); ++i) texte += (i > 0 ? "\n" : "") + Lines[i];
    return texte;
  }
};

// A field of a dataset, as the field displays it; empty when the dataset is closed or has no such field.
class TQRDBText : public TQRCustomLabel {
public:
  TMemTable* DataSet = nullptr;
  std::string DataField;
  std::string Valeur(TQRContexte& Contexte) override;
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

// A picture printed stretched into its rectangle; Picture holds the encoded image (PNG), nothing is printed
// while it is empty.
class TQRImage : public TQRPrintable {
public:
  std::string Picture;
  void Imprimer(TQRContexte& Contexte, int32_t XBande, int32_t YBande) override;
};

enum class TQRBandType {
  rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbSummary, rbPageFooter,
  rbGroupHeader, rbGroupFooter, rbChild, rbSubDetail
};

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
  // The band printed right after this one (TQuickRep::AjouterEnfant); null when none.
  TQRCustomBand* ChildBand = nullptr;
  bool HasChild() const { return ChildBand != nullptr; }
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

// A band attached to another: it is processed right after its parent, whether or not the parent printed.
class TQRChildBand : public TQRCustomBand {
public:
  TQRChildBand() : TQRCustomBand(TQRBandType::rbChild) {}
  TQRCustomBand* ParentBand = nullptr;
};

// A group header: it prints before the first record and whenever its expression's value changes, after the
// footers of the groups closed by the change (inner ones first); every open group's footer prints after the
// last record. Master: the sub-detail whose records it groups, null for the report's.
class TQRGroup : public TQRCustomBand {
public:
  TQRGroup() : TQRCustomBand(TQRBandType::rbGroupHeader) {}
  std::function<std::string()> Expression;
  TQRCustomBand* FooterBand = nullptr;
  TQRSubDetail* Master = nullptr;
  // The header prints again at the top of each page its group goes on to, before the first body band of the
  // page (outer groups first); not on the page where the group starts, nor once its footer is reached.
  bool ReprintOnNewPage = false;
  // True while the header prints again at the top of a page, for its events to tell it from a new group.
  bool Reimpression() const { return FReimpression; }

private:
  friend class TQuickRep;
  std::string FValeur;
  bool FOuvert = false;
  bool FReimpression = false;
};

// A detail band over data of its own, printed in full after each detail of its master (the report when
// Master is null, else that sub-detail): its dataset's records from the first, else as long as OnNeedData
// says so. Its header and footer print around them, also without records when PrintIfEmpty.
class TQRSubDetail : public TQRCustomBand {
public:
  TQRSubDetail() : TQRCustomBand(TQRBandType::rbSubDetail) {}
  TMemTable* DataSet = nullptr;
  TQRSubDetail* Master = nullptr;
  TQRCustomBand* HeaderBand = nullptr;
  TQRCustomBand* FooterBand = nullptr;
  bool PrintIfEmpty = true;
  std::function<void(TQRSubDetail& Sender, bool& MoreData)> OnNeedData;
  // During its printing: the record being printed, from 1.
  int RecordNumber() const { return FRecordNumber; }

protected:
  friend class TQuickRep;
  // Whether record n (from 0) is there; the dataset, else OnNeedData; none without either.
  virtual bool EncoreDesDonnees(size_t n);
  int FRecordNumber = 0;
};

// A band printed PrintCount times after each detail of its master.
class TQRLoopBand : public TQRSubDetail {
public:
  int PrintCount = 0;

protected:
  bool EncoreDesDonnees(size_t n) override { return static_cast<int>(n) < PrintCount; }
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
  // The data: the dataset's records from the first (opened when closed); else OnNeedData, asked before
  // every detail (MoreData false ends the data); else a strings band prints its items; else the detail
  // bands print RecordCount times.
  TMemTable* DataSet = nullptr;
  std::function<void(TQuickRep& Sender, bool& MoreData)> OnNeedData;
  int RecordCount = 1;
  // False: a report whose dataset, strings or record count hold nothing has no page at all (OnNeedData
  // cannot be asked ahead, so a report fed by it always has its pages).
  bool PrintIfEmpty = true;
  // The printer settings the report prints with (KELImpression::TransfererParamImpression fills them).
  TParametresEdition PrinterSettings;
  // While the report is prepared, after each page: its number and how far the data went (0 to 100; 0
  // while the size of the data is not known).
  std::function<void(TQuickRep& Sender, int Page, int Pourcentage)> SurProgression;
  // Before the report is laid out, each time (preview, printer, file): the report may still change its
  // data and bands.
  std::function<void(TQuickRep& Sender)> BeforePrint;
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
  // A band attached to Parent, processed right after it (after the end of Parent's own chain of children).
  TQRChildBand& AjouterEnfant(TQRCustomBand& Parent, std::string Nom = std::string());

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
  // A body band taller than the body of a page, printed a slice a page.
  void ImprimerBandeDecoupee(TQRCustomBand& Bande, int32_t Hauteur);
  int32_t BasCorps() const;
  // At the first body band of a new page: the open groups' headers that print again, but Bande's own.
  void ReprendreGroupes(const TQRCustomBand& Bande);
  bool Place(int32_t Hauteur) const;
  // The report's records (Controleur null) or a sub-detail's, with their groups and sub-details.
  void Derouler(TQRSubDetail* Controleur);
  bool DonneesRapport(size_t n, TQRCustomBand* Detail);
  bool RapportVide(TQRCustomBand* Detail);
  int Pourcentage();

  std::vector<std::unique_ptr<TQRCustomBand>> FBandes;
  IPagesQuickRep* FPages = nullptr;
  TQRContexte FContexte;
  int FPageNumber = 0;
  int FRecordNumber = 0;
  int32_t FY = 0;
  int32_t FYCorps = 0;  // where the body of the page starts, below its headers
  bool FPageOuverte = false;
  bool FSautDemande = false;
  bool FReprendreGroupes = false;  // a page began: its first body band brings the open groups' headers back
  TDateTime FDate = 0;
};

}  // namespace kel
