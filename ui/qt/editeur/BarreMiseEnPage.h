// Two small components of the forms: the print button of a banded report (TBoutonImprimer) and the
// formatting toolbar of a rich-text control (TBarreMiseEnPage), whose buttons are made from a set of wanted
// kinds and keep their pressed state in step with the control's selection.
#pragma once

#include <QPointer>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"
#include "reports/ui/TImprimante.h"
#include "ui/qt/XPBoutonsQt.h"

class QHBoxLayout;
class QPrinter;

namespace kel {

class TQuickRep;

// A control of a kind the formatting bar cannot drive.
KEL_CLASSE_EXCEPTION(EInvalidCast, Exception);

// ---- Print button ----

class TBoutonImprimer : public TXPBitBtn {
  Q_OBJECT
public:
  explicit TBoutonImprimer(QWidget* Parent = nullptr);
  ~TBoutonImprimer() override;

  // The report printed; none: the button only raises its events.
  TQuickRep* QuickReport = nullptr;
  // The button's ordinary click, run first.
  std::function<void(TBoutonImprimer& Sender)> OnClick;
  // Imprimer is true on entry; false cancels the printing.
  std::function<void(TBoutonImprimer& Sender, bool& Imprimer)> AvantImpression;
  // After an accepted print dialog, printed or not.
  std::function<void(TBoutonImprimer& Sender)> ApresImpression;
  // The report's printer settings and its printer (made at the first printing).
  TParametresEdition ParametresQuickReport;
  QPrinter* ImprimanteQuickReport() const { return FImprimante.get(); }

  // The click: an error met is said, nothing leaves it.
  void Click();

  // ---- What the tests replace (the platform's by default) ----
  static std::function<bool()> ImprimanteInstallee;
  // The print dialog on the chosen printer: true when accepted.
  static std::function<bool(QWidget* Parent, QPrinter& Imprimante)> DialogueImpression;
  // Prints the report on the printer, pages Premiere to Derniere (0, 0: all).
  static std::function<void(TQuickRep& Rapport, QPrinter& Imprimante, int Premiere, int Derniere)> ImprimerRapport;

private:
  void Cliquer();
  std::unique_ptr<QPrinter> FImprimante;
};

// ---- Formatting toolbar ----

enum class TBoutonToolBar {
  BtGras, BtItalique, BtSouligne, BtSeparateur1, BtGauche, BtCentrer, BtDroite, BtSeparateur2,
  BtPolice, BtAnnuler, BtSeparateur3, BtCouper, BtCopier, BtColler,
  // Font size, text colour, bullets, numbering and the paragraph's level (its left indent, one step less or more).
  BtSeparateur4, BtTaille, BtCouleur, BtPuces, BtNumeros, BtRetraitMoins, BtRetraitPlus
};
using TListeBouton = std::set<TBoutonToolBar>;

class TBarreMiseEnPage;

class TBoutonMiseEnPage : public QToolButton {
  Q_OBJECT
public:
  TBoutonMiseEnPage(TBoutonToolBar Genre, QWidget* Parent);
  ~TBoutonMiseEnPage() override;
  TBoutonToolBar Genre() const { return FGenre; }
  // The bar the button stands on, none once it left it.
  TBarreMiseEnPage* BarreMiseEnPage() const;
  const QPixmap& BitMap() const { return FBitMap; }
  // The kind's effect on the bar's control; the tool button's own click follows.
  virtual void Cliquer() {}

protected:
  void paintEvent(QPaintEvent* Evenement) override;
  QTextEdit* Controle() const;

private:
  TBoutonToolBar FGenre;
  QPixmap FBitMap;
};

class TBoutonSeparateur : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  TBoutonSeparateur(TBoutonToolBar Genre, QWidget* Parent);
};
// Bold, italic, underline.
class TBoutonStyle : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
};
// Left, centre, right.
class TBoutonAlignement : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
};
class TBoutonPolice : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
  // The font dialog: true and the chosen font on OK.
  static std::function<bool(QWidget* Parent, QFont& Police)> DialoguePolice;
};
// The size in points of the selection's font, chosen from the usual sizes.
class TBoutonTaille : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
  static const std::vector<int>& Tailles();
  // The choice of a size: true and the size chosen (Taille holds the current one on entry).
  static std::function<bool(QWidget* Bouton, int& Taille)> DialogueTaille;
};
// The colour of the selection's text.
class TBoutonCouleur : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
  // The colour dialog: true and the colour chosen on OK.
  static std::function<bool(QWidget* Parent, QColor& Couleur)> DialogueCouleur;
};
// Bullets or numbering of the selected paragraphs: pressed, they join one list of that kind; released, they
// leave it.
class TBoutonListe : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
};
// One level less or more: the selected paragraphs' left indent by a step of PasRetrait twips, never below 0.
class TBoutonRetrait : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
  static constexpr int PasRetrait = 360;
};
// Undo, cut, copy, paste.
class TBoutonEdition : public TBoutonMiseEnPage {
  Q_OBJECT
public:
  using TBoutonMiseEnPage::TBoutonMiseEnPage;
  void Cliquer() override;
};

class TBarreMiseEnPage : public TXPToolBar {
  Q_OBJECT
public:
  explicit TBarreMiseEnPage(QWidget* Parent = nullptr);
  ~TBarreMiseEnPage() override;

  const TListeBouton& ListeBouton() const { return FListeBouton; }
  void SetListeBouton(const TListeBouton& Valeur);
  QTextEdit* RichEditValide() const { return FRichEdit; }
  // A rich-text control (QTextEdit) or none; any other control raises EInvalidCast, the bar unchanged.
  void SetRichEditValide(QWidget* Valeur);
  // The pressed state of the style and alignment buttons from the control's selection.
  void SurChangementSelection();
  // Where the buttons are looked up by name: the bar's parent, else the bar.
  QWidget* Proprietaire() const;
  // The component name of a kind ("BitBtnGras"...).
  static const char* NomBouton(TBoutonToolBar Genre);

private:
  friend class TBoutonMiseEnPage;
  void MettreAJourBoutons();
  void CreerBouton(TBoutonToolBar Genre);
  void SupprimerBouton(TBoutonToolBar Genre);
  void BoutonDetruit(TBoutonToolBar Genre) { FListeBouton.erase(Genre); }

  TListeBouton FListeBouton;
  QPointer<QTextEdit> FRichEdit;
  QMetaObject::Connection FLienCurseur, FLienSelection;
  QWidget* FConteneur = nullptr;
  QHBoxLayout* FDisposition = nullptr;
};

}  // namespace kel
