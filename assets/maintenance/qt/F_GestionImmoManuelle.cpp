// The manual plan window (see F_GestionImmoManuelle.h).
#include "assets/maintenance/qt/F_GestionImmoManuelle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

#include <functional>
#include <memory>
#include <tuple>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// Shows one asset's yearly plan rows and writes each typed amount straight to the database, with
// no save step at the end. Preparer has to run first: it sets the asset, the plan (fiscal or
// economic) and the current year that the other methods use. ChargerPlan then fills the grid and
// recomputes FTotaux, and it runs again after every change, so the grid shows what is stored.
// FChargement separates these refills from the user's typing. Closing goes through
// ConfirmerFermeture, which judges the plan on the FTotaux of the last load.
enum { ColAnnee, ColUnites, ColDotation };

// Two decimals are what the grid holds, so LireCellule reads back the rounded text and not the
// stored amount.
std::string Deux(Currency C) { return FloatToStrFixe(C.EnDouble(), 2); }

// An amount of the grid, "12.5" read as "12,5"; an empty cell is 0, a text that does not read gives false.
bool LireCellule(const QTableWidgetItem* Item, Currency& Valeur) {
  // Blanks are dropped before reading, so a grouped amount such as "1 234,50" reads as 1234,50. A
  // missing item counts as an empty cell.
  std::string t;
  for (char ch : Item ? Item->text().toStdString() : std::string())
    if (ch != ' ') t += ch;
  // The point is replaced only when there is no comma: "1 234.5" becomes "1234,5", while "1.234,5"
  // goes to TryStrToCurr unchanged.
  if (t.find(',') == std::string::npos)
    for (char& ch : t)
      if (ch == '.') ch = ',';
  // Zeroed first, because an empty text returns true without TryStrToCurr being called and the
  // caller then uses Valeur as it is.
  Valeur = Currency();
  return t.empty() || TryStrToCurr(t, Valeur);
}

// The short form for callers that need no verdict: what does not read counts as 0.
// EnregistrerCellule calls it only after the edited cell has passed the other form.
Currency LireCellule(const QTableWidgetItem* Item) {
  Currency c;
  return LireCellule(Item, c) ? c : Currency();
}

// Compares the text typed and not the key code, so the "+" of the keypad and that of the main
// keyboard both match.
bool EstPlus(const QKeyEvent* Event) { return Event->text() == "+"; }
// Both callers also require that no modifier is held, so Ctrl or Shift with Enter stays with the
// base class.
bool EstSuivant(const QKeyEvent* Event) {
  return Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Tab;
}

// The cell editors: a typed "." becomes ","; "+" closes the window; Enter and Tab post the cell and go to the
// next row.
class TDeleguePlan : public QStyledItemDelegate {
public:
  // The grid is passed as the QObject parent and so deletes the delegate, since setItemDelegate
  // takes no ownership.
  TDeleguePlan(QTableWidget* Grille, std::function<void()> Fermer, std::function<void(int, int)> Suivante)
      : QStyledItemDelegate(Grille), FGrille(Grille), FFermer(std::move(Fermer)), FSuivante(std::move(Suivante)) {}

  // The editor a reload of the rows let go of while it posted: closing it again is no use.
  void destroyEditor(QWidget* Editeur, const QModelIndex& Index) const override {
    FLache = Editeur;
    QStyledItemDelegate::destroyEditor(Editeur, Index);
  }

protected:
  // commitData writes the text into the item at once. A changed text fires cellChanged, and the
  // save that follows reloads the rows and destroys this editor before the emit returns;
  // destroyEditor notes that in FLache. An unchanged text reloads nothing, so the editor is still
  // open and has to be closed here.
  void Poster(QLineEdit* Ligne) {
    FLache = nullptr;
    emit commitData(Ligne);
    if (FLache != Ligne) emit closeEditor(Ligne, NoHint);
  }

  bool eventFilter(QObject* Objet, QEvent* Event) override {
    auto* ligne = qobject_cast<QLineEdit*>(Objet);
    if (!ligne || Event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(Objet, Event);
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (touche->text() == ".") {
      // insert replaces the selected text, as ordinary typing would; returning true keeps the
      // point itself from being typed as well.
      ligne->insert(",");
      return true;
    }
    if (EstPlus(touche)) {
      // Posted before the window closes, so that the amount just typed is in the totals that
      // ConfirmerFermeture checks.
      Poster(ligne);
      FFermer();
      return true;
    }
    if (EstSuivant(touche) && touche->modifiers() == Qt::NoModifier) {
      // The position is taken before posting, because the reload puts the cursor in the allowance
      // column. Enter in the units of row 2 reloads to the allowance of row 2; the saved (2,
      // ColUnites) then leads on to the units of row 3.
      const int l = FGrille->currentRow(), c = FGrille->currentColumn();
      Poster(ligne);
      FSuivante(l, c);
      return true;
    }
    return QStyledItemDelegate::eventFilter(Objet, Event);
  }

private:
  QTableWidget* FGrille;
  std::function<void()> FFermer;
  std::function<void(int, int)> FSuivante;
  // Only compared with, never dereferenced, since the editor it points to may be on its way to
  // deletion. Mutable because destroyEditor is const.
  mutable QWidget* FLache = nullptr;
};

// A date of 0 stands for no date and shows as an empty text.
std::string DateTexte(const TDateTime D) { return D == 0 ? std::string() : FormatDateTime("dd/mm/yyyy", D); }

}  // namespace

TFormGestionImmoManuelle::TFormGestionImmoManuelle(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionImmoManuelle");
  Grille = new QTableWidget(0, 3, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("Année"), "UO annuelle", "Dotation"});
  Grille->verticalHeader()->hide();
  Grille->setItemDelegate(new TDeleguePlan(
      Grille, [this] { close(); }, [this](int Ligne, int Colonne) { LigneSuivante(Ligne, Colonne); }));
  // This filter sees the keys pressed while no cell is being edited; inside a cell editor the
  // delegate's own filter handles them.
  Grille->installEventFilter(this);
  // With Qt's own Tab navigation off, a Tab that the filter lets through on the last row moves the
  // focus out of the grid.
  Grille->setTabKeyNavigation(false);
  auto* panneau = new QGridLayout;
  // Each logical column takes two layout columns, the label and then its edit: Colonne 1 puts the
  // label in 2 and the edit in 3. Both are returned because Preparer also hides the labels of the
  // two units fields.
  const auto champ = [this, panneau](const char* Nom, const char* Libelle, int Ligne, int Colonne) {
    QLineEdit* e = Edit(this, Nom, true);
    auto* l = new QLabel(QString::fromUtf8(Libelle), this);
    panneau->addWidget(l, Ligne, Colonne * 2);
    panneau->addWidget(e, Ligne, Colonne * 2 + 1);
    return std::pair{e, l};
  };
  EditNumero = champ("EditNumero", "N° immobilisation", 0, 0).first;
  EditLibelle = champ("EditLibelle", "Libellé", 0, 1).first;
  EditDate = champ("EditDate", "Date", 1, 0).first;
  EditBase = champ("EditBase", "Base", 1, 1).first;
  EditAmpra = champ("EditAmpra", "Amort. pratiqués", 2, 0).first;
  EditDeprec = champ("EditDeprec", "Amort. dépréciation", 2, 1).first;
  std::tie(EditPratUO, LabelPratUO) = champ("EditPratUO", "U.O. pratiquée", 3, 0);
  std::tie(EditTotalUO, LabelTotalUO) = champ("EditTotalUO", "Total U.O.", 3, 1);
  LabelMonnaie = new QLabel(this);
  LabelMonnaie->setObjectName("LabelMonnaie");
  panneau->addWidget(LabelMonnaie, 4, 3);
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  MenuAnteriorite = new QAction(QString::fromUtf8("Saisie de l'antériorité"), Grille);
  MenuAnteriorite->setCheckable(true);
  Grille->addAction(MenuAnteriorite);
  // Whether a cell can be edited is fixed when its row is built, so switching the option has to
  // rebuild the rows.
  connect(MenuAnteriorite, &QAction::toggled, this, [this] { Executer([this] { ChargerPlan(); }); });
  connect(Grille, &QTableWidget::cellChanged, this, [this](int Ligne, int Colonne) {
    // cellChanged also fires for the items ChargerPlan sets; without this test, loading the plan
    // would save every cell and start further loads.
    if (!FChargement) Executer([this, Ligne, Colonne] { EnregistrerCellule(Ligne, Colonne); });
  });
  CheckBoxToutesAnnees = new QCheckBox(this);
  connect(CheckBoxToutesAnnees, &QCheckBox::toggled, this, [this] { Executer([this] { ChargerPlan(); }); });
  CheckBoxDupliquer = new QCheckBox(QString::fromUtf8("Dupliquer unité d'oeuvre sur années suivantes"), this);
  // Leaving the box posts the flag.
  connect(CheckBoxDupliquer, &QCheckBox::clicked, this, [this] { Executer([this] { EnregistrerDuplication(); }); });
  LabelTotalDotations = new QLabel(this);
  LabelTotalUnites = new QLabel(this);
  LabelResteDotations = new QLabel(this);
  LabelResteDotations->setObjectName("LabelResteDotations");
  LabelResteUnites = new QLabel(this);
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer der.");
  BitBtnSupprimer->setToolTip(QString::fromUtf8("Supprime la dernière dotation"));
  BitBtnCalculer = Bouton(this, "BitBtnCalculer", "&Calculer");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer (+)");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] {
    Executer([this] {
      bool ok = false;
      const QString annee = QInputDialog::getText(this, QString::fromUtf8("Année"), QString::fromUtf8("Saisir une année :"),
                                                  QLineEdit::Normal, QString::number(AnneeProposee(FImmo.ImNum, FFisEco)), &ok);
      if (ok) AjouterAnnee(annee.toStdString());
    });
  });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (!SupprimerDerniereAnnee(FImmo.ImNum, FFisEco, CheckBoxToutesAnnees->isChecked(), FAnneeEnCours)) return;
      ChargerPlan();
      // When the deleted row was the last one shown, the earlier years are brought in: checking
      // the box fires toggled, which loads the plan again. With 2024 as the current year and rows
      // for 2022 to 2024, deleting 2024 empties the list and then shows 2022 and 2023.
      if (Grille->rowCount() == 0) CheckBoxToutesAnnees->setChecked(true);
    });
  });
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (!CalculerPlan(FImmo.ImNum, FFisEco, QuestionMessage)) return;
      Grille->setCurrentCell(-1, -1);  // the computed plan shows from its first row
      ChargerPlan();
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    // Fermer starts as true, so only a ConfirmerFermeture that returns false keeps the window
    // open.
    Fermer = true;
    Executer([&] { Fermer = ConfirmerFermeture(); });
  };
  auto* totaux = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(new QLabel("Total", this)), static_cast<QWidget*>(LabelTotalUnites),
                     static_cast<QWidget*>(LabelTotalDotations),
                     static_cast<QWidget*>(new QLabel(QString::fromUtf8("Reste à ventiler"), this)),
                     static_cast<QWidget*>(LabelResteUnites), static_cast<QWidget*>(LabelResteDotations)})
    totaux->addWidget(w);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnCalculer}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(panneau);
  principal->addWidget(CheckBoxToutesAnnees);
  principal->addWidget(CheckBoxDupliquer);
  principal->addWidget(Grille, 1);
  principal->addLayout(totaux);
  principal->addLayout(boutons);
  resize(520, 420);
  ApresCreation();
}

void TFormGestionImmoManuelle::Preparer(const std::string& ImNum, TFisEco SaisieFisEco) {
  FFisEco = SaisieFisEco;
  int a = 0, m = 0, j = 0;
  // The current year is the one in which the financial year ends: an end on 30/06/2024 gives 2024,
  // for the months of 2023 too.
  DecodeDate(FinExercice(), a, m, j);
  FAnneeEnCours = a;
  // Reset here because the window can be filled again for another asset, whose plan has not been
  // changed yet.
  FModifPlanAmort = false;
  // Read before AfficherPanneau and the visibility choices below, which take their amounts and the
  // mode from FImmo.
  FImmo = LireImmoPlan(ImNum, SaisieFisEco);
  setWindowTitle(QString::fromUtf8(SaisieFisEco == feFis ? "Plan d'amortissement fiscal" : "Plan d'amortissement économique"));
  AfficherPanneau();
  const bool unites = FImmo.Mode == tuoUnite;
  Grille->setColumnHidden(ColUnites, !unites);
  for (QWidget* w : {static_cast<QWidget*>(EditPratUO), static_cast<QWidget*>(LabelPratUO),
                     static_cast<QWidget*>(EditTotalUO), static_cast<QWidget*>(LabelTotalUO)})
    w->setVisible(unites);
  CheckBoxDupliquer->setVisible(unites);
  LabelTotalUnites->setVisible(unites);
  LabelResteUnites->setVisible(unites);
  CheckBoxDupliquer->setChecked(FImmo.Duplication);
  CheckBoxToutesAnnees->setText(QString::fromUtf8(FImmo.Mode == tuoAutres ? "Afficher toutes les dotations"
                                                                          : "Afficher toutes les annuités"));
  {
    // Unchecking a box left checked from an earlier asset would fire toggled and load the plan
    // before its rows have been computed.
    const QSignalBlocker b1(CheckBoxToutesAnnees), b2(MenuAnteriorite);
    CheckBoxToutesAnnees->setChecked(false);
    MenuAnteriorite->setChecked(false);
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT IM_NUM FROM ") + (SaisieFisEco == feFis ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") +
                       " WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  // The answer is not tested: ChargerPlan shows whatever rows are stored, and an empty grid is a
  // valid result.
  if (q->Eof()) CalculerPlan(ImNum, SaisieFisEco, QuestionMessage);
  ChargerPlan();
}

void TFormGestionImmoManuelle::AfficherFeuille(const std::string& ImNum, TFisEco SaisieFisEco) {
  Preparer(ImNum, SaisieFisEco);
  ExecuterModal(*this);
}

void TFormGestionImmoManuelle::ChargerPlan() {
  // The year is remembered and not the row number, because rows can appear above it. With 2024 as
  // the current year, 2026 is on row 2; once 2022 and 2023 are shown too it is on row 4. Without a
  // current row this is 0 and the cursor goes to the first row.
  const int anneeCourante = Grille->currentRow() >= 0 && Grille->item(Grille->currentRow(), ColAnnee)
                                ? Grille->item(Grille->currentRow(), ColAnnee)->text().toInt()
                                : 0;
  FChargement = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT IMM_AN, IMM_MT_UO, IMM_DOT FROM ") +
                       (FFisEco == feFis ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES") +
                       " WHERE IM_NUM = :NUM AND IMM_AN >= :AN ORDER BY IMM_AN", false);
  q->ParamByName("NUM").SetAsString(FImmo.ImNum);
  // With all years asked for, the lower bound of -1 lets every year from there up through the one
  // query.
  q->ParamByName("AN").SetAsInteger(CheckBoxToutesAnnees->isChecked() ? -1 : FAnneeEnCours);
  q->Open();
  int choisie = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    const int32_t annee = q->FieldByName("IMM_AN").AsInteger();
    Grille->insertRow(l);
    auto* itemAnnee = new QTableWidgetItem(QString::number(annee));
    // The year identifies the row when EnregistrerCellule saves it, so it is never editable.
    itemAnnee->setFlags(itemAnnee->flags() & ~Qt::ItemIsEditable);
    Grille->setItem(l, ColAnnee, itemAnnee);
    const bool modifiable = LignePlanModifiable(annee, FAnneeEnCours, MenuAnteriorite->isChecked());
    // The units cell is filled even while its column is hidden, because EnregistrerCellule reads
    // both amounts of the row when it saves.
    for (const auto& [c, v] : {std::pair{ColUnites, q->FieldByName("IMM_MT_UO").AsCurrency()},
                               std::pair{ColDotation, q->FieldByName("IMM_DOT").AsCurrency()}}) {
      auto* item = new QTableWidgetItem(QString::fromStdString(Deux(v)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (!modifiable) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(Qt::lightGray);
      }
      Grille->setItem(l, c, item);
    }
    if (annee == anneeCourante) choisie = l;
  }
  FChargement = false;
  // The allowance column is used because it is shown in every mode, whereas the units column may
  // be hidden.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(choisie, ColDotation);
  // The totals are asked for from the asset and the plan, not summed from the grid, which may be
  // showing only part of the years.
  FTotaux = CalculerTotauxPlan(FImmo, FFisEco, FAnneeEnCours);
  LabelTotalDotations->setText(QString::fromStdString(Deux(FTotaux.Dotations)));
  LabelTotalUnites->setText(QString::fromStdString(Deux(FTotaux.Unites)));
  LabelResteDotations->setText(QString::fromStdString(Deux(FTotaux.ResteBase)));
  LabelResteUnites->setText(QString::fromStdString(Deux(FTotaux.ResteUnites)));
}

void TFormGestionImmoManuelle::AfficherPanneau() {
  // An asset that is not found leaves the label and the date empty; the amounts come from FImmo in
  // either case.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT IM_LIB, IM_DATE, IM_MONNAIE FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(FImmo.ImNum);
  q->Open();
  EditNumero->setText(QString::fromStdString(FImmo.ImNum));
  EditLibelle->setText(q->Eof() ? QString() : QString::fromStdString(q->FieldByName("IM_LIB").AsString()));
  EditDate->setText(q->Eof() || q->FieldByName("IM_DATE").IsNull()
                        ? QString()
                        : QString::fromStdString(DateTexte(q->FieldByName("IM_DATE").AsDateTime())));
  const std::string monnaie = q->Eof() ? std::string() : Trim(q->FieldByName("IM_MONNAIE").AsString());
  // Only the first character of the stored currency is used; an empty one falls back to the
  // currency of the dossier.
  LabelMonnaie->setText(QString::fromStdString(LibelleMonnaie(monnaie.empty() ? MonnaieDossier() : monnaie[0])).toUpper());
  EditBase->setText(QString::fromStdString(Deux(FImmo.Base)));
  EditAmpra->setText(QString::fromStdString(Deux(FImmo.Ampra)));
  EditDeprec->setText(QString::fromStdString(Deux(FImmo.Deprec)));
  EditPratUO->setText(QString::fromStdString(Deux(FImmo.PratUO)));
  EditTotalUO->setText(QString::fromStdString(Deux(FImmo.Mode == tuoAutres ? FImmo.Duree : FImmo.TotalUO)));
}

bool TFormGestionImmoManuelle::LigneSuivante(int Ligne, int Colonne) {
  // Ligne is -1 when no cell is current. With 5 rows, row 4 is the last: 4 + 1 reaches 5 and the
  // cursor stays. The result tells eventFilter whether the key has been used up.
  if (Ligne < 0 || Ligne + 1 >= Grille->rowCount()) return false;
  Grille->setCurrentCell(Ligne + 1, Colonne);
  return true;
}

bool TFormGestionImmoManuelle::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (EstPlus(touche)) {
      close();
      return true;
    }
    // From the last row, Tab goes on to the next control.
    if (EstSuivant(touche) && touche->modifiers() == Qt::NoModifier)
      return LigneSuivante(Grille->currentRow(), Grille->currentColumn());
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormGestionImmoManuelle::EnregistrerCellule(int Ligne, int Colonne) {
  const int32_t annee = Grille->item(Ligne, ColAnnee)->text().toInt();
  Currency lu;
  if (!LireCellule(Grille->item(Ligne, Colonne), lu)) {
    // A text that does not read is refused, the stored amount shown again.
    KelMessageDlg::Afficher("Attention: montant incorrect !", mtWarning, mbOKSeul);
    ChargerPlan();
    return;
  }
  // Only a change to a later year counts: with 2024 as the current year, editing 2025 sets the
  // flag and editing 2024 does not. ConfirmerFermeture then asks whether the units should go on
  // being duplicated.
  if (annee > FAnneeEnCours) FModifPlanAmort = true;
  // Both amounts of the row are passed, whichever was typed; the last argument tells that it was
  // the allowance.
  EnregistrerLignePlan(FImmo, FFisEco, annee, LireCellule(Grille->item(Ligne, ColUnites)),
                       LireCellule(Grille->item(Ligne, ColDotation)), Colonne == ColDotation);
  ChargerPlan();
}

void TFormGestionImmoManuelle::AjouterAnnee(const std::string& Texte) {
  // The typed text goes on unchecked; a false answer means that there is nothing new to show.
  if (AjouterAnneePlan(Texte, FImmo.ImNum, FFisEco)) ChargerPlan();
}

bool TFormGestionImmoManuelle::ConfirmerFermeture() {
  if (!FermeturePlanPossible(FTotaux, QuestionMessage)) return false;
  // The yearly units and the duplication flag written below concern only a units-of-production
  // plan, so other modes are done here.
  if (FImmo.Mode != tuoUnite) return true;
  const std::string c = FFisEco == feFis ? "FIS" : "ECO";
  // The stored units of the current year, not the grid's rounded text.
  std::unique_ptr<TKELQuery> plan = KELBdd::CreerRequete(
      "DB_D_IMMO", Format("SELECT IMM_MT_UO FROM %s WHERE IM_NUM = :NUM AND IMM_AN = :AN",
                          FFisEco == feFis ? "IMMO_MANUELLES_FIS" : "IMMO_MANUELLES"),
      false);
  plan->ParamByName("NUM").SetAsString(FImmo.ImNum);
  plan->ParamByName("AN").SetAsInteger(FAnneeEnCours);
  plan->Open();
  // Without a row for the current year, or with units equal to those read by Preparer, the asset
  // is left as it is.
  if (!plan->Eof() && plan->FieldByName("IMM_MT_UO").AsCurrency() != FImmo.AnnuelUO) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_IMMO", Format("UPDATE IMMOBILISATIONS SET IM_ANNUEL_UO_%s = :UO WHERE IM_NUM = :NUM", c), false);
    q->ParamByName("UO").SetAsCurrency(plan->FieldByName("IMM_MT_UO").AsCurrency());
    q->ParamByName("NUM").SetAsString(FImmo.ImNum);
    q->ExecSQL();
  }
  if (FModifPlanAmort && CheckBoxDupliquer->isChecked() &&
      QuestionMessage("Vous avez modifié le plan d'amortissement souhaitez-vous retirer la notion de duplication ?"))
    CheckBoxDupliquer->setChecked(false);
  EnregistrerDuplication();
  return true;
}

void TFormGestionImmoManuelle::EnregistrerDuplication() {
  // Only a flag the user changed is written: an asset that never had one keeps it unset.
  if (CheckBoxDupliquer->isChecked() == FImmo.Duplication) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", Format("UPDATE IMMOBILISATIONS SET IM_UO_AUTO_%s = :AUTO WHERE IM_NUM = :NUM", FFisEco == feFis ? "FIS" : "ECO"),
      false);
  q->ParamByName("AUTO").SetAsBoolean(CheckBoxDupliquer->isChecked());
  q->ParamByName("NUM").SetAsString(FImmo.ImNum);
  q->ExecSQL();
  // Kept in step with the database, so that closing after a click on the box does not write the
  // same flag twice.
  FImmo.Duplication = CheckBoxDupliquer->isChecked();
}

void TFormGestionImmoManuelle::keyPressEvent(QKeyEvent* Event) {
  // Reached when the focus is on a control that leaves the key unused; the grid and its cell
  // editors catch "+" earlier.
  if (Event->text() == "+") {
    close();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

}  // namespace kel
