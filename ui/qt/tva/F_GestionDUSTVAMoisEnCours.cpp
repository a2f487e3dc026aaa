// The customers' amounts due of a return's month (see F_GestionDUSTVAMoisEnCours.h).
#include "ui/qt/tva/F_GestionDUSTVAMoisEnCours.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tva/EditionsPreparationTVA.h"
#include "ui/qt/tva/OutilsTVAQt.h"
#include "vat/common/LignesCerfaTVA.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Edits the customers' amounts due attached to one return, in a grid over a memory table whose
// events write to storage. Charger copies the stored rows into FLignes. From then on a post goes
// through AvantPost, which checks and saves the row, then ApresPost, which reads FCopie again and
// redoes the totals; a delete follows the same pattern through its own two events. FChargement
// silences these events during loading. MoisD, AnneeD, CtCodeD, RegTVADecl and NouvelD must be set
// before showing, and NouvelD decides whether the rows can be changed.
std::function<void(int16_t, int16_t)> TFormGestionDUSTVAMoisEnCours::AfficherBalanceDusClients;

namespace {

// The order is shared with the montants arrays of Charger and AvantPost, which are matched by
// index; a field added or moved here must be added or moved there too.
const char* const MontantsDus[] = {"DUT_CREANCE", "DUT_CREANCE_DOUT", "DUT_EFFET_A_REC", "DUT_ESC_NON_ECH", "DUT_AUTRES",
                                   "DUT_AVANCE_CLT"};

// An amount never typed is null in the table and counts as zero.
Currency MontantChamp(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

}  // namespace

TFormGestionDUSTVAMoisEnCours::TFormGestionDUSTVAMoisEnCours(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionDUSTVAMoisEnCours");
  GererTouchePoint = true;
  FLignes.FieldDefs().Add("DUT_CODE", ftInteger);
  FLignes.FieldDefs().Add("DUT_OPERATION", ftString, 64);
  FLignes.FieldDefs().Add("TVA_CODE", ftString, 32);
  for (const char* m : MontantsDus) FLignes.FieldDefs().Add(m, ftFloat);
  FLignes.FieldDefs().Add("MTT_TVA", ftFloat);
  FLignes.FieldDefs().Add("DUT_DATE_TAUX", ftDateTime);
  // Loading posts rows that are already stored; without the FChargement test each would be checked
  // and saved again.
  FLignes.BeforePost = [this](TMemTable&) {
    if (!FChargement) AvantPost();
  };
  FLignes.AfterPost = [this](TMemTable&) {
    if (!FChargement) ApresPost();
  };
  // Removes the stored row before the grid row goes, so an exception here leaves the line in
  // place. Code 0 means the line was never saved, and there is nothing to remove.
  FLignes.BeforeDelete = [this](TMemTable& T) {
    if (FChargement) return;
    const int32_t code = T.FieldByName("DUT_CODE").IsNull() ? 0 : T.FieldByName("DUT_CODE").AsInteger();
    if (code != 0) SupprimerDusTVA(code);
  };
  // The list is read again first, because the totals come from FCopie and not from the grid.
  FLignes.AfterDelete = [this](TMemTable&) {
    if (FChargement) return;
    FCopie = LireDusTVA();
    CalculerTotaux();
  };

  DBGridDUS = new TDBGrid(this);
  DBGridDUS->setObjectName("DBGridDUS");
  DBGridDUS->Columns() = {{"DUT_OPERATION", "Désignation"}, {"TVA_CODE", "Code TVA"},
                          {"DUT_CREANCE", "Créanc. clt."},  {"DUT_CREANCE_DOUT", "Créanc. dout."},
                          {"DUT_EFFET_A_REC", "Effets à rec."}, {"DUT_ESC_NON_ECH", "Esc.non éch."},
                          {"DUT_AUTRES", "Autres"},         {"DUT_AVANCE_CLT", "(-) Avces clt"},
                          {"MTT_TVA", "Total TVA"}};
  DBGridDUS->Columns()[1].TitreGras = true;
  FSource.SetDataSet(&FLignes);
  DBGridDUS->SetDataSource(&FSource);
  DBGridDUS->installEventFilter(this);
  // 2 is the index of DUT_CREANCE, the first amount column after the designation and the VAT code.
  tvaqt::PosterApresMontant(*DBGridDUS, FLignes, 2, this);
  // The designation shows as the whole line label; it is typed and kept as its code.
  DBGridDUS->SurCouleursCellule = [this](int, int Colonne, bool Selectionnee, TColor& Fond, TColor&) {
    // A selected cell keeps the selection colours. Otherwise column 0, the designation, and column
    // 8, the total VAT, get their own background; these numbers follow the column list above.
    if (Selectionnee) return;
    if (Colonne == 0) Fond = TColor(0xCCFFFF);
    if (Colonne == 8) Fond = TColor(0xCCFFCC);
  };

  PopupMenuDUS = new QMenu(this);
  Ajouter1 = PopupMenuDUS->addAction("&Ajouter");
  Supprimer1 = PopupMenuDUS->addAction("&Supprimer");
  Supprimer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(Ajouter1, &QAction::triggered, this, [this] { Ajouter1Click(); });
  connect(Supprimer1, &QAction::triggered, this, [this] { Supprimer1Click(); });

  const auto total = [this](const char* Nom) {
    auto* l = new QLabel(this);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  LabelTotCreance = total("LabelTotCreance"), LabelTotCreanceDout = total("LabelTotCreanceDout");
  LabelTotEffet = total("LabelTotEffet"), LabelTotEscompte = total("LabelTotEscompte");
  LabelTotAutres = total("LabelTotAutres"), LabelTotAvance = total("LabelTotAvance");
  LabelTotTVA = total("LabelTotTVA"), LabelTotalGeneral = total("LabelTotalGeneral");
  BitBtnFermer = new QPushButton("&Fermer (+)", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setDefault(true);
  XPBitBtnEditionDUS = new QPushButton("&Edition de balance...", this);
  XPBitBtnEditionDUS->setObjectName("XPBitBtnEditionDUS");
  XPBitBtnEditionDUS->setAutoDefault(false);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // A row that cannot be posted keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& PeutFermer) {
    if (FLignes.State() != dsEdit && FLignes.State() != dsInsert) return;
    PeutFermer = false;
    Executer([this, &PeutFermer] {
      FLignes.Post();
      PeutFermer = true;
    });
  };
  connect(XPBitBtnEditionDUS, &QPushButton::clicked, this, [this] {
    // Tested before the call, since an empty std::function throws when called.
    if (AfficherBalanceDusClients) AfficherBalanceDusClients(static_cast<int16_t>(MoisD), static_cast<int16_t>(AnneeD));
  });

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBGridDUS, 1);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(new QLabel("Totaux", this));
  for (QLabel* l : {LabelTotCreance, LabelTotCreanceDout, LabelTotEffet, LabelTotEscompte, LabelTotAutres, LabelTotAvance,
                    LabelTotTVA})
    totaux->addWidget(l);
  principal->addLayout(totaux);
  auto* general = new QHBoxLayout;
  general->addStretch();
  general->addWidget(new QLabel(QString::fromUtf8("Total général"), this));
  general->addWidget(LabelTotalGeneral);
  principal->addLayout(general);
  auto* bas = new QHBoxLayout;
  bas->addWidget(XPBitBtnEditionDUS);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  resize(900, 420);
  AjouterDataSource(FSource);
  ApresCreation();
}

// The grid is a child widget, destroyed by the base class after the members FSource and FLignes;
// detaching it here keeps it from holding a source that no longer exists.
TFormGestionDUSTVAMoisEnCours::~TFormGestionDUSTVAMoisEnCours() { DBGridDUS->SetDataSource(nullptr); }

// Last day of the return's month, used along with a line's own rate date to find its rate:
// February 2024 gives 29 February 2024.
TDateTime TFormGestionDUSTVAMoisEnCours::DateDefaut() const {
  return EncodeDate(AnneeD, MoisD, DaysInAMonth(AnneeD, MoisD));
}

void TFormGestionDUSTVAMoisEnCours::showEvent(QShowEvent* Event) {
  setWindowTitle(Q8("Gestion des DUS clients TTC de la déclaration de " + NomMoisEditionTVA(MoisD) + " " +
                    std::to_string(AnneeD)));
  XPBitBtnEditionDUS->setVisible(static_cast<bool>(AfficherBalanceDusClients));
  // An earlier return's rows are only shown.
  DBGridDUS->SetOptions(NouvelD ? (dgTitles | dgIndicator | dgEditing) : (dgTitles | dgIndicator));
  DBGridDUS->setContextMenuPolicy(NouvelD ? Qt::CustomContextMenu : Qt::NoContextMenu);
  // The window may be shown several times; without this disconnect, each showing would add a
  // connection and one right click would open the menu repeatedly.
  disconnect(DBGridDUS, &QWidget::customContextMenuRequested, this, nullptr);
  if (NouvelD)
    connect(DBGridDUS, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Point) { PopupMenuDUS->popup(DBGridDUS->viewport()->mapToGlobal(Point)); });
  TFicheBDD::showEvent(Event);
  Executer([this] { Charger(); });
}

// Rebuilds the table from storage, keeping the rows of CtCodeD. The table must be writable while
// it is filled, and read-only is applied only at the end.
void TFormGestionDUSTVAMoisEnCours::Charger() {
  FCopie = LireDusTVA();
  FChargement = true;
  if (FLignes.Active()) FLignes.Close();
  FLignes.SetReadOnly(false);
  FLignes.Open();
  try {
    for (const TDusTVA& d : DusDeLaDeclaration(FCopie, CtCodeD, false)) {
      FLignes.Append();
      FLignes.FieldByName("DUT_CODE").SetAsInteger(d.Code);
      FLignes.FieldByName("DUT_OPERATION").SetAsString(DesignationTVA(d.Operation, RegTVADecl));
      FLignes.FieldByName("TVA_CODE").SetAsString(d.CodeTVA);
      // Same order as MontantsDus.
      const Currency montants[] = {d.Creance, d.CreanceDouteuse, d.EffetARecevoir, d.EscompteNonEchu, d.Autres, d.AvanceClient};
      for (size_t i = 0; i < std::size(MontantsDus); ++i) FLignes.FieldByName(MontantsDus[i]).SetAsFloat(montants[i].EnDouble());
      FLignes.FieldByName("MTT_TVA").SetAsFloat(d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, DateDefaut())).EnDouble());
      // Date 0 means no fixed version and leaves the field null; AvantPost turns null back into 0.
      if (d.DateTaux != 0) FLignes.FieldByName("DUT_DATE_TAUX").SetAsDateTime(d.DateTaux);
      FLignes.Post();
    }
  } catch (...) {
    // Resets the flag before passing the exception on; left at true, it would let later edits be
    // posted without being checked or saved.
    FChargement = false;
    throw;
  }
  FChargement = false;
  FLignes.First();
  FLignes.SetReadOnly(!NouvelD);
  // On display the code is replaced by its line label, or stays as it is when no label is found.
  // In editing the code itself is returned, so what is typed and stored is never the label.
  FLignes.FieldByName("DUT_OPERATION").OnGetText = [this](TField& F, std::string& Texte, bool Affichage) {
    Texte = F.AsString();
    if (!Affichage || Texte.empty()) return;
    const std::string libelle = LibelleLigneCerfa(1, Texte);
    if (!libelle.empty()) Texte = libelle;
  };
  // Typed codes are trimmed and put in capitals: " a1 " is kept as "A1".
  for (const char* c : {"DUT_OPERATION", "TVA_CODE"})
    FLignes.FieldByName(c).OnSetText = [](TField& F, const std::string& Texte) { F.SetAsString(UpperCase(Trim(Texte))); };
  CalculerTotaux();
}

// Gathers the row into a TDusTVA, checks it against the list last read and saves it. An exception
// from here stops the post, and the row stays in edit.
void TFormGestionDUSTVAMoisEnCours::AvantPost() {
  TDusTVA d;
  d.Code = FLignes.FieldByName("DUT_CODE").IsNull() ? 0 : FLignes.FieldByName("DUT_CODE").AsInteger();
  d.CtCode = CtCodeD;
  d.Operation = FLignes.FieldByName("DUT_OPERATION").AsString();
  d.CodeTVA = FLignes.FieldByName("TVA_CODE").AsString();
  Currency* montants[] = {&d.Creance, &d.CreanceDouteuse, &d.EffetARecevoir, &d.EscompteNonEchu, &d.Autres, &d.AvanceClient};
  for (size_t i = 0; i < std::size(MontantsDus); ++i) *montants[i] = MontantChamp(FLignes.FieldByName(MontantsDus[i]));
  const TField& date = FLignes.FieldByName("DUT_DATE_TAUX");
  // Drops the time of day: 45292.75 becomes 45292.
  d.DateTaux = date.IsNull() ? 0 : std::floor(date.AsDateTime());
  const std::string erreur = VerifierDusTVA(d, FCopie, RegTVADecl);
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
    // The user has already read the reason, so the exception carries no text and serves only to
    // stop the post.
    throw EAbort("");
  }
  EnregistrerDusTVA(d);
  // Takes back the code held by d after the save, so a later edit or delete of this row addresses
  // the stored record.
  FLignes.FieldByName("DUT_CODE").SetAsInteger(d.Code);
  // The total VAT is derived: it is recomputed from the amounts and the rate at each post.
  FLignes.FieldByName("MTT_TVA").SetAsFloat(d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, DateDefaut())).EnDouble());
}

void TFormGestionDUSTVAMoisEnCours::ApresPost() {
  FCopie = LireDusTVA();
  CalculerTotaux();
}

// Totals what is stored for this return, so an amount still being typed counts only once its row
// is posted.
void TFormGestionDUSTVAMoisEnCours::CalculerTotaux() {
  const TTotauxDusTVA t = TotaliserDusTVA(DusDeLaDeclaration(FCopie, CtCodeD, false), DateDefaut());
  const auto m = [](Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); };
  LabelTotCreance->setText(m(t.Creance));
  LabelTotCreanceDout->setText(m(t.CreanceDouteuse));
  LabelTotEffet->setText(m(t.EffetARecevoir));
  LabelTotEscompte->setText(m(t.EscompteNonEchu));
  LabelTotAutres->setText(m(t.Autres));
  LabelTotAvance->setText(m(t.AvanceClient));
  LabelTotTVA->setText(m(t.TVA));
  LabelTotalGeneral->setText(m(t.General));
}

void TFormGestionDUSTVAMoisEnCours::Ajouter1Click() {
  if (!NouvelD) return;
  Executer([this] {
    // The current row is posted first; if it is refused, the exception skips the append and the
    // user stays on that row.
    if (FLignes.State() == dsEdit || FLignes.State() == dsInsert) FLignes.Post();
    FLignes.Append();
    DBGridDUS->setCurrentIndex(DBGridDUS->model()->index(DBGridDUS->model()->rowCount() - 1, 0));
  });
}

void TFormGestionDUSTVAMoisEnCours::Supprimer1Click() {
  if (!NouvelD || FLignes.IsEmpty()) return;
  Executer([this] {
    // A row never posted is simply cancelled, without confirmation, as nothing was stored for it.
    if (FLignes.State() == dsInsert) {
      FLignes.Cancel();
      return;
    }
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes) FLignes.Delete();
  });
}

// Opens a list for the designation (0) or the VAT code (1) and copies the choice into the current
// row; other columns, including -1 for no current cell, do nothing. The row is not posted here, so
// checking waits for the post.
void TFormGestionDUSTVAMoisEnCours::ChoisirColonne(int Colonne) {
  if (!NouvelD || (Colonne != 0 && Colonne != 1)) return;
  Executer([this, Colonne] {
    TMemTable liste;
    // The list, the query and the source stay alive through the whole lambda, because the chosen
    // row is read from them after the dialog closes.
    std::unique_ptr<TKELQuery> codes;
    TDataSource source;
    TChoixEnreg choix;
    if (Colonne == 0) {
      liste.FieldDefs().Add("CODE", ftString, 16);
      liste.FieldDefs().Add("LIBELLE", ftString, 255);
      liste.Open();
      std::vector<std::string> lignes;
      ChargerLignesCerfa(1, lignes);
      for (const std::string& l : lignes) {
        liste.Append();
        // The code is what precedes the first " - ": "A1 - Ventes" gives "A1". Without a
        // separator, find returns npos and the whole line is taken.
        liste.FieldByName("CODE").SetAsString(Trim(l.substr(0, l.find(" - "))));
        liste.FieldByName("LIBELLE").SetAsString(l);
        liste.Post();
      }
      liste.First();
      source.SetDataSet(&liste);
      choix.NomChamp = choix.ChampRech = "CODE";
    } else {
      codes = KELBdd::CreerRequete("DB_D_COMPTA",
                                   "SELECT TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE, "
                                   "TVA_DATE_VALIDITE");
      codes->FieldByName("TVA_DATE_VALIDITE").SetVisible(false);
      source.SetDataSet(codes.get());
      choix.NomChamp = "Code TVA";
      choix.ChampRech = "TVA_CODE";
      choix.Majuscule = ecUpperCase;
      // On the query itself: the versions of a code stay apart, the chosen one fixes the rate.
      choix.TriColonne = false;
    }
    choix.DataSource = &source;
    choix.Titre = "Sélection";
    // Cancelling, or an empty list, leaves the row as it was.
    if (!choix.Executer() || source.DataSet()->IsEmpty()) return;
    if (FLignes.State() != dsEdit && FLignes.State() != dsInsert) {
      // With no row to modify, one is created to receive the choice; a row already in edit is used
      // as it stands.
      if (FLignes.IsEmpty()) FLignes.Append();
      else FLignes.Edit();
    }
    if (Colonne == 0) {
      FLignes.FieldByName("DUT_OPERATION").SetAsString(liste.FieldByName("CODE").AsString());
    } else {
      FLignes.FieldByName("TVA_CODE").SetAsString(codes->FieldByName("TVA_CODE").AsString());
      // The version chosen fixes the rate.
      const TField& date = codes->FieldByName("TVA_DATE_VALIDITE");
      if (date.IsNull()) FLignes.FieldByName("DUT_DATE_TAUX").Clear();
      else FLignes.FieldByName("DUT_DATE_TAUX").SetAsDateTime(std::floor(date.AsDateTime()));
    }
    const QModelIndex i = DBGridDUS->currentIndex();
    // Moves on to the next column: from the designation to the VAT code, from the VAT code to the
    // first amount.
    DBGridDUS->setCurrentIndex(DBGridDUS->model()->index(i.isValid() ? i.row() : 0, Colonne + 1));
  });
}

// Takes F4, "+" and Ctrl+Delete before the grid does; returning true stops the key there, so "+"
// is never typed in a cell while the grid has the focus.
bool TFormGestionDUSTVAMoisEnCours::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridDUS && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const int colonne = DBGridDUS->currentIndex().isValid() ? DBGridDUS->currentIndex().column() : -1;
    if (k->key() == Qt::Key_F4) {
      ChoisirColonne(colonne);
      return true;
    }
    if (k->text() == "+") {
      // Goes through the button, so the pending row meets the same closing check as with a click.
      BitBtnFermer->click();
      return true;
    }
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      Supprimer1Click();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
