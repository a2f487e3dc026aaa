#include "entries/forms/qt/kelfact/F_SaisieKELFact.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/windows/ModesReglement.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/windows/qt/DbGridSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_FactPaniere.h"
#include "platformlink/U_KelFact.h"
#include "platformlink/U_KelFactMetier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteEcritures.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/EditListe.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "dossier/admin/qt/F_AjoutTiersPan.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/KELCodes.h"
#include "data/U_KELQuery.h"

namespace kel {

namespace {

// Zones are compared through this trimmed text, so one holding only spaces counts as empty.
std::string Texte(const QLineEdit* Edit) { return Trim(Edit->text().toStdString()); }

// The label is born hidden and each check shows or hides it later. The parameter Texte hides the
// function of the same name inside this body.
QLabel* LabelControle(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* l = new QLabel(QString::fromUtf8(Texte), Parent);
  l->setObjectName(Nom);
  l->setStyleSheet("color: red");
  l->setVisible(false);
  return l;
}

void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

// The order matters: the grid table has its fields and is open before Construire binds it to the
// view, InitialiserAffichage needs both the widgets and FRegles, and the widths need the columns.
// FJournal refers to the data module's own table, so a Locate here moves that table's cursor, and
// several methods below read the record it stands on.
TFrameSaisieKELFact::TFrameSaisieKELFact(QWidget* Parent, TGenererEcriture& GenEcr)
    : QFrame(Parent),
      FGenEcr(GenEcr),
      FJournal(*DataModuleBDDCompta().TableJOURNAL()),
      FGrille(std::make_unique<TMemTable>()),
      FSource(std::make_unique<TDataSource>()) {
  setObjectName("FrameSaisieKELFact");
  FRegles = std::make_unique<TReglesSaisieKELFact>(FGenEcr, FJournal, *DataModuleBDDCompta().TableCOMPTE());
  FGrille->FieldDefs().Add("CPT_CODE", ftString, 20);
  FGrille->FieldDefs().Add("CPT_LIB", ftString, 50);
  FGrille->FieldDefs().Add("TVA_CODE", ftString, 5);
  FGrille->FieldDefs().Add("LE_LIB", ftString, 50);
  FGrille->FieldDefs().Add("LE_DEB_ORG", ftCurrency);
  FGrille->FieldDefs().Add("LE_CRE_ORG", ftCurrency);
  FGrille->FieldDefs().Add("MT_TVA", ftCurrency);
  FGrille->Open();
  // The VAT amount is typed only on a base row followed by its VAT line.
  FGrille->AfterScroll = [this](TMemTable&) { ActualiserMontantTVAModifiable(); };
  FSource->SetDataSet(FGrille.get());
  Construire();
  InitialiserAffichage();
  LireLargeursColonnes();
}

namespace {
// Kept per Windows user, with one value for each column named after its field.
const char* const CleLargeursKELFact = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FrameSaisieKELFact";
}  // namespace

// The LE_LIB value tells whether widths were ever stored. When it is blank, the current widths are
// written and kept; otherwise each stored width is applied to its column.
void TFrameSaisieKELFact::LireLargeursColonnes() {
  const std::vector<TColumn> colonnes = DbGridSaisie->Modele()->ColonnesAffichees();
  if (Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleLargeursKELFact, "LE_LIB")).empty()) {
    EcrireLargeursColonnes();
    return;
  }
  for (size_t c = 0; c < colonnes.size(); ++c) {
    int32_t largeur = 0;
    // A hidden column, a value that is no number or a width of zero or less leaves the column at
    // its present width: "abc" and "0" are both ignored.
    if (DbGridSaisie->isColumnHidden(static_cast<int>(c)) ||
        !TryStrToInt(Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleLargeursKELFact, colonnes[c].FieldName)), largeur) || largeur <= 0)
      continue;
    DbGridSaisie->setColumnWidth(static_cast<int>(c), largeur);
  }
}

void TFrameSaisieKELFact::EcrireLargeursColonnes() {
  const std::vector<TColumn> colonnes = DbGridSaisie->Modele()->ColonnesAffichees();
  // Hidden columns are skipped because Qt reports a width of 0 for them, which would replace the
  // width stored while they were shown.
  for (size_t c = 0; c < colonnes.size(); ++c)
    if (!DbGridSaisie->isColumnHidden(static_cast<int>(c)))
      KELRegistre::Ecrire(HKEY_CURRENT_USER, CleLargeursKELFact, colonnes[c].FieldName,
                          std::to_string(DbGridSaisie->columnWidth(static_cast<int>(c))));
}

// Widths are saved each time the frame is hidden, while the grid still exists, and not in the
// destructor.
void TFrameSaisieKELFact::hideEvent(QHideEvent* Event) {
  EcrireLargeursColonnes();
  QFrame::hideEvent(Event);
}

// The child widgets are destroyed by the base class, after the members FSource and FGrille are
// gone. The view is therefore detached from the source, then the source from the table, while all
// of them still exist.
TFrameSaisieKELFact::~TFrameSaisieKELFact() {
  DbGridSaisie->SetDataSource(nullptr);
  FSource->SetDataSet(nullptr);
}

// Creates the widgets and connects them; the handlers run only on later events, so they can rely
// on the whole frame being there. Child widgets belong to their Qt parents and are never deleted
// by hand.
void TFrameSaisieKELFact::Construire() {
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(1, 1, 1, 1);
  auto* gauche = new QWidget(this);
  gauche->setObjectName("PanelGauche");
  gauche->setFixedWidth(208);
  auto* g = new QGridLayout(gauche);
  int ligne = 0;
  // Each zone takes two grid rows: title, edit and button on the first, its red label under the
  // edit on the second. Six zones use rows 0 to 11, which puts the credit note box on row 12. The
  // event filter installed here is what makes leaving the edit reach QuitterZone.
  const auto zone = [&](const char* Titre, QWidget* Edit, QLabel* Controle, QWidget* Bouton = nullptr) {
    g->addWidget(new QLabel(QString::fromUtf8(Titre), gauche), ligne, 0);
    g->addWidget(Edit, ligne, 1);
    if (Bouton) g->addWidget(Bouton, ligne, 2);
    ++ligne;
    g->addWidget(Controle, ligne++, 1, 1, 2);
    Edit->installEventFilter(this);
  };
  auto* listeJournaux = new TEditListe(gauche);
  EditListeJournal = listeJournaux;
  EditListeJournal->setObjectName("EditListeJournal");
  EditListeJournal->setToolTip(QString::fromUtf8("Touche bas pour ouvrir la liste des journaux"));
  EditListeJournal->setMaxLength(4);
  EditCompteTTC = new QLineEdit(gauche);
  EditCompteTTC->setObjectName("EditCompteTTC");
  MaskEditDate = new QLineEdit(gauche);
  MaskEditDate->setObjectName("MaskEditDate");
  // With this mask an untouched date reads as "//", not as an empty string. Whether a date was
  // typed is thus decided by parsing it in ControlerDate, never by testing for empty text.
  MaskEditDate->setInputMask("99/99/9999;_");
  EditPiece = new QLineEdit(gauche);
  EditPiece->setObjectName("EditPiece");
  EditFacture = new QLineEdit(gauche);
  EditFacture->setObjectName("EditFacture");
  for (QLineEdit* e : {EditPiece, EditFacture})
    e->setToolTip(QString::fromUtf8("Appuyez sur la touche F11 pour calculer la pièce suivante"));
  EditPiece->setMaxLength(16);
  EditFacture->setMaxLength(20);
  EditMonnaieTTC = new TEditMonnaie(gauche);
  EditMonnaieTTC->setObjectName("EditMonnaieTTC");
  EditMonnaieTTC->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  auto* calculer = new QAction(QString::fromUtf8("Calculer montant TTC"), EditMonnaieTTC);
  calculer->setObjectName("MenuItemCalculerTTC");
  connect(calculer, &QAction::triggered, this, [this] { CalculerMontantTTC(); });
  EditMonnaieTTC->addAction(calculer);
  EditMonnaieTTC->setContextMenuPolicy(Qt::ActionsContextMenu);
  LabelControleJournal = LabelControle(gauche, "LabelControleJournal", "Le journal est invalide");
  LabelControleCompteTTC = LabelControle(gauche, "LabelControleCompteTTC", "Le compte est invalide");
  LabelControleDate = LabelControle(gauche, "LabelControleDate", "La date est invalide");
  LabelControlePiece = LabelControle(gauche, "LabelControlePiece", "La pièce existe déjà");
  LabelControleFacture = LabelControle(gauche, "LabelControleFacture", "La facture existe déjà");
  LabelControleTTC = LabelControle(gauche, "LabelControleTTC", "Montant incorrect");
  XPBitBtnChoixJnl = new QToolButton(gauche);
  XPBitBtnChoixJnl->setObjectName("XPBitBtnChoixJnl");
  XPBitBtnChoixJnl->setText("...");
  // Without a focus policy the button stays out of the tab order, and pressing it does not by
  // itself move the focus out of the zone being typed.
  XPBitBtnChoixJnl->setFocusPolicy(Qt::NoFocus);
  connect(XPBitBtnChoixJnl, &QToolButton::clicked, this, [this] {
    std::string code = Journal();
    if (!formesqt::ChoisirJournalDossier(code, false)) return;
    // Text set from code causes no loss of focus, so the journal is applied explicitly on the next
    // line. A cancelled choice has already returned with the zone unchanged.
    EditListeJournal->setText(QString::fromStdString(code));
    AppliquerJournal();
  });
  BitBtnJournaux = new QToolButton(gauche);
  BitBtnJournaux->setObjectName("BitBtnJournaux");
  BitBtnJournaux->setText("J");
  BitBtnJournaux->setToolTip("Gestion des journaux");
  BitBtnJournaux->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnJournaux, &QToolButton::clicked, this, [this] {
    FenetresSaisie().AfficherJournal(Journal());
    // The journal master may have changed the journal's settings.
    KELBdd::RafraichirTables({&FJournal});
    ControlerJournal();
  });
  auto* boutonsJournal = new QWidget(gauche);
  auto* bj = new QHBoxLayout(boutonsJournal);
  bj->setContentsMargins(0, 0, 0, 0);
  bj->addWidget(XPBitBtnChoixJnl);
  bj->addWidget(BitBtnJournaux);
  zone("Journal ", EditListeJournal, LabelControleJournal, boutonsJournal);
  XPBitBtnMultiHT = new QToolButton(gauche);
  XPBitBtnMultiHT->setObjectName("XPBitBtnMultiHT");
  XPBitBtnMultiHT->setText("+");
  XPBitBtnMultiHT->setFocusPolicy(Qt::NoFocus);
  connect(XPBitBtnMultiHT, &QToolButton::clicked, this, [this] { GererMultiHT(); });
  zone("Compte", EditCompteTTC, LabelControleCompteTTC, XPBitBtnMultiHT);
  zone("Date", MaskEditDate, LabelControleDate);
  zone("Pièce", EditPiece, LabelControlePiece);
  zone("Facture", EditFacture, LabelControleFacture);
  zone("Mt TTC", EditMonnaieTTC, LabelControleTTC);
  CheckBoxAvoir = new QCheckBox("Avoir", gauche);
  CheckBoxAvoir->setObjectName("CheckBoxAvoir");
  // The box has no branch in QuitterZone; the filter gives it the frame's shortcuts and the move
  // on Enter.
  CheckBoxAvoir->installEventFilter(this);
  g->addWidget(CheckBoxAvoir, ligne, 1);
  // The clicked signal comes from the user's action only, whereas toggled would also answer each
  // setChecked made by the display methods.
  connect(CheckBoxAvoir, &QCheckBox::clicked, this, [this] { BasculerAvoir(); });
  l->addWidget(gauche);

  auto* droite = new QWidget(this);
  droite->setObjectName("PanelDroite");
  auto* d = new QVBoxLayout(droite);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel(QString::fromUtf8("Libellé"), droite));
  EditLibelle = new QLineEdit(droite);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(50);
  EditLibelle->installEventFilter(this);
  haut->addWidget(EditLibelle);
  XPSpeedButtonForcerMT = new QToolButton(droite);
  XPSpeedButtonForcerMT->setObjectName("XPSpeedButtonForcerMT");
  XPSpeedButtonForcerMT->setText("Forcer montant");
  XPSpeedButtonForcerMT->setToolTip(
      QString::fromUtf8("Applique automatiquement le parmétrage TVA si changement du montant HT"));
  XPSpeedButtonForcerMT->setCheckable(true);
  // Follows toggled, so the Ctrl+F2 shortcut, which calls toggle(), changes the rules' flag just
  // as the mouse does.
  connect(XPSpeedButtonForcerMT, &QToolButton::toggled, this, [this](bool Bas) { FRegles->ForcerMontant = Bas; });
  haut->addWidget(XPSpeedButtonForcerMT);
  ContexteForcer = new TContexte(droite);
  ContexteForcer->setToolTip(QString::fromUtf8("Permet de pouvoir saisir un montant HT ou TVA sans recalculer les montants "
                                               "de la ligne en fonction du paramétrage . (Raccourcis clavier : CTRL + F2)"));
  haut->addWidget(ContexteForcer);
  d->addLayout(haut);
  DbGridSaisie = new TDbGridSaisie(droite);
  DbGridSaisie->setObjectName("DbGridSaisie");
  DbGridSaisie->TableCompte = DataModuleBDDCompta().TableCOMPTE();
  DbGridSaisie->Champs.ChampCpt = {"CPT_CODE"};
  DbGridSaisie->Champs.ChampMt = {"LE_DEB_ORG", "LE_CRE_ORG", "MT_TVA"};
  DbGridSaisie->Champs.ChampLst = {"TVA_CODE"};
  DbGridSaisie->Columns() = {{"CPT_CODE", "Compte"},          {"CPT_LIB", "Libellé compte"}, {"TVA_CODE", "TVA"},
                             {"LE_LIB", "Libellé écriture"}, {"LE_DEB_ORG", "Débit"},       {"LE_CRE_ORG", "Crédit"},
                             {"MT_TVA", "Montant TVA"}};
  // MT_TVA starts read-only; ActualiserMontantTVAModifiable takes it out of this set or puts it
  // back according to the current row.
  DbGridSaisie->ColonnesLectureSeule = {"CPT_LIB", "MT_TVA"};
  DbGridSaisie->SetDessinColonne(LignesAffichageKELFact());
  DbGridSaisie->SetImageList({"Saisie\\Coche", "Saisie\\Document"});
  DbGridSaisie->SetDataSource(FSource.get());
  DbGridSaisie->installEventFilter(this);
  DbGridSaisie->SurValiderEdit = [this](const std::string& Champ, std::string& Valeur, bool& Valider, int&,
                                        Qt::KeyboardModifiers&, QObject*) {
    if (!Valider) return;
    // A VAT line is the frame's own, never typed as a base.
    if (Champ == "CPT_CODE" && EstCompteTVA(Trim(Valeur))) {
      // Valeur is a reference given by the grid: emptying it drops the refused code, and the
      // return keeps it from reaching ValiderCellule.
      Valeur.clear();
      Avertir("Le compte que vous avez saisi n'est pas autorisé !");
      return;
    }
    ValiderCellule(Champ, Valeur);
  };
  // The query runs each time a VAT cell editor is about to show, so the list follows the table. It
  // keeps the rows whose validity date is 0 and fills two parallel lists, where a code and its
  // label share an index. Other columns, or an editor that is not a TEditListe, are left alone.
  DbGridSaisie->SurAvantAfficherEdit = [](QLineEdit& Edit, const std::string& Champ) {
    auto* liste = dynamic_cast<TEditListe*>(&Edit);
    if (!liste || Champ != "TVA_CODE") return;
    std::vector<std::string> codes, libelles;
    auto q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB FROM TVA WHERE (TVA_DATE_VALIDITE = 0) ORDER BY TVA_CODE", false);
    for (q->Open(); !q->Eof(); q->Next()) {
      codes.push_back(q->FieldByName("TVA_CODE").AsString());
      libelles.push_back(q->FieldByName("TVA_LIB").AsString());
    }
    liste->SetListeCode(codes);
    liste->SetListeLibelle(libelles);
  };
  MenuItemSupprimerLigne = new QAction(QString::fromUtf8("Supprimer une ligne"), DbGridSaisie);
  MenuItemSupprimerLigne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  MenuItemSolderEcriture = new QAction(QString::fromUtf8("Solder l'écriture"), DbGridSaisie);
  MenuItemSolderEcriture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  for (QAction* a : {MenuItemSupprimerLigne, MenuItemSolderEcriture}) {
    // The shortcuts also work while a cell editor inside the grid has the focus, yet stay inactive
    // in the header zones.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DbGridSaisie->addAction(a);
  }
  DbGridSaisie->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(MenuItemSupprimerLigne, &QAction::triggered, this, [this] { CommandeLigne(false); });
  connect(MenuItemSolderEcriture, &QAction::triggered, this, [this] { CommandeLigne(true); });
  d->addWidget(DbGridSaisie);
  l->addWidget(droite, 1);
  setTabOrder(EditListeJournal, EditCompteTTC);
  setTabOrder(EditCompteTTC, MaskEditDate);
  setTabOrder(MaskEditDate, EditPiece);
  setTabOrder(EditPiece, EditFacture);
  setTabOrder(EditFacture, EditMonnaieTTC);
  setTabOrder(EditMonnaieTTC, CheckBoxAvoir);
}

std::string TFrameSaisieKELFact::Journal() const { return Texte(EditListeJournal); }

void TFrameSaisieKELFact::RemplirListeJournaux() {
  std::vector<std::string> codes, libelles;
  for (const auto& [code, libelle] : ListeJournauxKELFact()) {
    codes.push_back(code);
    libelles.push_back(libelle);
  }
  // The member is used as a plain line edit elsewhere. The static cast is valid because Construire
  // always creates this widget as a TEditListe.
  auto* liste = static_cast<TEditListe*>(EditListeJournal);
  liste->SetListeCode(codes);
  liste->SetListeLibelle(libelles);
}

// Blanks the zones and the red labels but does not remove the entry: RemplirGrille at the end
// shows whatever lines the rules still hold. To get an empty frame the entry has to be dropped or
// validated first, as DemarrerDocument and ValiderEcriture do.
void TFrameSaisieKELFact::InitialiserAffichage() {
  RemplirListeJournaux();
  for (QLineEdit* e : {EditListeJournal, EditCompteTTC, EditPiece, EditFacture, EditLibelle}) e->clear();
  MaskEditDate->clear();
  EditMonnaieTTC->SetMontant(Currency());
  for (QLabel* l : {LabelControleJournal, LabelControleDate, LabelControlePiece, LabelControleFacture,
                    LabelControleCompteTTC, LabelControleTTC})
    l->setVisible(false);
  FRegles->LibelleF7.clear();
  RemplirGrille();
}

void TFrameSaisieKELFact::MajAffichageEcriture() {
  EditLibelle->setToolTip(QString::fromUtf8(
      "* en début ou fin de libellé rappelle l'intitulé du compte.\r\n@I rappelle aussi l'intitulé du compte.\r\n"
      "@P rappelle le numéro de la pièce.\r\n@D rappelle la période du journal (sous la forme MM/AA).\r\n"
      "@M rappelle le mois en toute lettre et l'année (sous la forme Mars 2018)."));
  if (FRegles->NbLignes() <= 0) {
    InitialiserAffichage();
    CompleterDepuisDocument();
    return;
  }
  const TEcriture e = FGenEcr.GetEcriture();
  const TLigneEcriture l0 = FGenEcr.LLignes(0);
  EditListeJournal->setText(QString::fromStdString(e.JNL_CODE));
  // Places the shared journal table on the entry's journal, since ControlerNumero reads the nature
  // from the current record.
  FJournal.Locate("JNL_CODE", {Variant(e.JNL_CODE)}, {});
  FRegles->EnteteOuverte = true;
  EditCompteTTC->setText(QString::fromStdString(l0.CPT_CODE));
  // Zero padding gives the ten characters the input mask expects: day 5, month 3, year 2024
  // becomes 05/03/2024.
  MaskEditDate->setText(QString::fromStdString(Format("%.2d/%.2d/%.4d", l0.LE_JOUR, e.ECR_MOIS, e.ECR_ANNEE)));
  EditPiece->setText(QString::fromStdString(l0.LE_PIECE));
  EditFacture->setText(QString::fromStdString(l0.LE_FACTURE));
  EditLibelle->setText(QString::fromStdString(l0.LE_LIB));
  // The total stands on one side of the line: the credit is shown when it is not zero, else the
  // debit.
  EditMonnaieTTC->SetMontant(l0.LE_CRE_ORG != Currency() ? l0.LE_CRE_ORG : l0.LE_DEB_ORG);
  const QSignalBlocker b(CheckBoxAvoir);
  // The box is set from the lines, with its signals blocked until the method returns, and the
  // rules' flag is then aligned with it.
  CheckBoxAvoir->setChecked(FRegles->EstAvoir());
  FRegles->Avoir = CheckBoxAvoir->isChecked();
  RemplirGrille();
}

// The callback is optional: until a host sets it, changes are simply not reported.
void TFrameSaisieKELFact::MajAffichageSaisie(int32_t NumLigne, bool RafraichirGrille) {
  if (CallBackAffichageSaisie) CallBackAffichageSaisie(NumLigne, RafraichirGrille);
}

// Besides the verdict, success leaves FJournal on the journal's record, which the callers rely on.
// An incompatible code ends the test before the Locate, so the cursor does not move.
bool TFrameSaisieKELFact::ControlerJournal() {
  const std::string j = Journal();
  const bool ok = KELFact::JournalComptatibleKELFact(j) && FJournal.Locate("JNL_CODE", {Variant(j)}, {});
  // An empty journal is not flagged while the entry has no line, so a fresh frame shows no error.
  LabelControleJournal->setVisible(!ok && (!j.empty() || FRegles->NbLignes() > 0));
  if (ok) {
    // The invoice zone is open only for journals that number invoices. This also decides which
    // zone ControlerNumero checks.
    EditFacture->setEnabled(JournalAvecNumFacture(j));
  }
  return ok;
}

// The three outputs are written only on success. On failure they keep the caller's values, so a
// caller that goes on regardless must supply its own date.
bool TFrameSaisieKELFact::ControlerDate(int32_t& Annee, int32_t& Mois, int32_t& Jour) const {
  TDateTime d = 0;
  if (!TryStrToDate(MaskEditDate->text().toStdString(), d)) return false;
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  Annee = a;
  Mois = m;
  Jour = j;
  return true;
}

// Tried after several zones, it acts only when no line exists and both date and journal are valid.
// It returns true when there is nothing to do or a zone is still missing, so true does not prove
// that a line exists; NbLignes tells that.
bool TFrameSaisieKELFact::CreerLigneTiers() {
  if (FermetureEnCours || FRegles->NbLignes() > 0) return true;
  int32_t a = 0, m = 0, j = 0;
  if (!ControlerDate(a, m, j) || !ControlerJournal()) return true;
  const std::string compte = Texte(EditCompteTTC);
  // The journal is not an argument: ControlerJournal, just run, has placed the shared table on it.
  const bool ok = FRegles->CreerLigneTiers(a, m, j, Texte(EditPiece), Texte(EditFacture), Texte(EditLibelle), compte,
                                           EditMonnaieTTC->Montant(), FTypeFact, ModeReglementCompte(compte));
  if (ok && FRegles->NbLignes() > 0) {
    // The document's bases and VAT follow the third party typed.
    if (Document) {
      ChargerFactureMetier(true);
      if (CreerLignesDocument(true)) MajAffichageEcriture();
    }
    RemplirGrille();
    // The zones are not rewritten here unless the document added lines; only the grid and the host
    // are refreshed.
    MajAffichageSaisie(0, true);
  }
  return ok;
}

void TFrameSaisieKELFact::ControlerNumero() {
  // A number already used is only pointed out: the check never blocks.
  const bool facture = EditFacture->isEnabled();
  // One number is checked: the invoice's when its zone is enabled, otherwise the piece's. The
  // label of the other zone is always hidden at the end, so an earlier warning does not linger
  // after a change of journal.
  const std::string numero = Texte(facture ? EditFacture : EditPiece);
  int32_t an = 0, mo = 0, jo = 0;
  // Today's date serves when the zone holds no valid one, so the check can run before the date is
  // typed.
  TDateTime date = Now();
  if (ControlerDate(an, mo, jo)) TryEncodeDate(an, mo, jo, date);
  // A sales number is unique in its journal; a purchase number on its supplier's lines.
  const bool vente = FJournal.FieldByName("JNL_NATURE").AsInteger() == 2;
  const std::string compte = FRegles->NbLignes() > 0 ? FGenEcr.LLignes(0).CPT_CODE : Texte(EditCompteTTC);
  const bool existe = NumeroPieceExiste(numero, vente ? Journal() : "", FGenEcr.GetEcriture().ECR_CODE, "", !facture,
                                        vente ? "" : compte, date);
  (facture ? LabelControleFacture : LabelControlePiece)->setVisible(existe);
  (facture ? LabelControlePiece : LabelControleFacture)->setVisible(false);
}

// On an entry with lines, a new journal is written to the entry's header while its month, year and
// references are kept. The number is then checked again, because its uniqueness depends on the
// journal, and the first line is attempted if there is none yet.
void TFrameSaisieKELFact::AppliquerJournal() {
  if (!ControlerJournal()) return;
  if (FRegles->NbLignes() > 0 && FGenEcr.GetEcriture().JNL_CODE != Journal()) {
    const TEcriture e = FGenEcr.GetEcriture();
    // Reading the old nature moves the cursor to the old journal, hence the Locate that follows to
    // return to the new one before its nature is read. If the old journal no longer exists, -1
    // differs from any nature found and the change is handled as a change of nature.
    const int32_t ancienne =
        FJournal.Locate("JNL_CODE", {Variant(e.JNL_CODE)}, {}) ? FJournal.FieldByName("JNL_NATURE").AsInteger() : -1;
    FJournal.Locate("JNL_CODE", {Variant(Journal())}, {});
    FGenEcr.ModifierEcriture(e.ECR_ANNEE, static_cast<uint8_t>(e.ECR_MOIS), Journal(), e.ECR_EXT, e.ECR_REF,
                             e.ECR_TYPE_FACT);
    const int32_t nature = FJournal.FieldByName("JNL_NATURE").AsInteger();
    if (nature != ancienne) {
      // A customer in a purchase journal, a supplier in a sales journal: the third party goes, the document is read
      // again for the new journal.
      const char type = TypeCompte(Texte(EditCompteTTC));
      // TypeCompte gives 'C' for a customer and 'F' for a supplier. A supplier kept when moving
      // from one purchase journal to another never gets here, since the nature is then the same.
      if ((nature == 1 && type == 'C') || (nature == 2 && type == 'F')) EditCompteTTC->clear();
      if (Document) CompleterAnalyseFacture();
    }
    MajAffichageSaisie(-1, true);
  }
  ControlerNumero();
  CreerLigneTiers();
}

// An empty or refused account ends here without touching the entry. An accepted one either starts
// the entry or replaces the account of the existing one, and only then is the host told which
// account is current.
void TFrameSaisieKELFact::QuitterCompte() {
  const std::string compte = Texte(EditCompteTTC);
  const bool ok = !compte.empty() && Journal() != "" && KELFact::CompteExiste(compte) &&
                  KELFact::CompteTTCComptatibleKELFact(compte);
  // The red label needs both a journal and an account: an account typed before the journal is not
  // applied, but it is not called invalid either.
  LabelControleCompteTTC->setVisible(!ok && !Journal().empty() && !compte.empty());
  if (!ok) return;
  // On the desktop an account the document's third parties do not know is offered as a new third party.
  if (auto* local = dynamic_cast<TFactPaniere*>(Document);
      local && !DataModuleBDDCommun().ModeAccesClient() && !local->TiersExiste(compte))
    CreerTiers(compte);
  // Noted before the rules run, so the branch below depends on the state the user left and not on
  // what the change may have done.
  const bool sansLigne = FRegles->NbLignes() <= 0;
  try {
    // The rules refuse by throwing EGestion. The message is shown and the method stops, so neither
    // the label nor the host's current account changes.
    FRegles->ModifierCompteTTC(compte, ModeReglementCompte(compte));
  } catch (const EGestion& e) {
    Avertir(e.what());
    return;
  }
  if (sansLigne) {
    // The account's title is proposed only for an empty label; one already typed is kept.
    if (EditLibelle->text().isEmpty() && DataModuleBDDCompta().TableCOMPTE()->Locate("CPT_CODE", {Variant(compte)}, {}))
      EditLibelle->setText(QString::fromStdString(DataModuleBDDCompta().TableCOMPTE()->FieldByName("CPT_LIB").AsString()));
    CreerLigneTiers();
  } else {
    EditLibelle->setText(QString::fromStdString(FGenEcr.LLignes(0).LE_LIB));
    RemplirGrille();
    MajAffichageSaisie(0, false);
  }
  if (CallBackChangementCompteCourant) CallBackChangementCompteCourant(compte);
}

void TFrameSaisieKELFact::QuitterTTC() {
  EditMonnaieTTC->Valider();
  const Currency ttc = EditMonnaieTTC->Montant();
  const bool ok = KELFact::MontantCompatibleKELFact(ttc);
  LabelControleTTC->setVisible(!ok);
  if (!ok) return;
  if (FRegles->NbLignes() > 0) {
    TLigneEcriture l0 = FGenEcr.LLignes(0);
    // One side of the line is zero, so the sum is the total whichever side it is on: 120 credit
    // and 0 debit give 120. Leaving the zone with the same 120 ends here, without a question or a
    // new split.
    const Currency avant = l0.LE_CRE_ORG + l0.LE_DEB_ORG;
    if (avant == ttc) return;
    // The rules choose the side and the other one is zeroed, so the total never stands on both.
    l0.LE_CRE_ORG = FRegles->TTCAuCredit() ? ttc : Currency();
    l0.LE_DEB_ORG = FRegles->TTCAuCredit() ? Currency() : ttc;
    // The question is put only if the line was accepted and the entry is now out of balance. With
    // bases and VAT making 120, a total of 150 leaves 30 to spread; an entry that still balances
    // is not touched.
    if (FGenEcr.ModifierEnregLigne(0, l0) == eeOk && FGenEcr.GetSolde() != Currency())
      FRegles->RecalculerVentilationHT([] {
        return KelMessageDlg::Afficher("Voulez vous recalculer automatiquement la ventilation des montants hors taxe ? ",
                                       mtWarning, Boutons({mbYes, mbNo})) == mrYes;
      });
    RemplirGrille();
    MajAffichageSaisie(0, false);
    return;
  }
  CreerLigneTiers();
}

void TFrameSaisieKELFact::QuitterLibelle() {
  int32_t a = 0, m = 0, j = 0;
  // Year and month serve the recalls of the label that use the period. Without a valid date the
  // current month is used, so the label can be typed first.
  if (!ControlerDate(a, m, j)) {
    TDateTime d = Now();
    int aa = 0, mm = 0, jj = 0;
    DecodeDate(d, aa, mm, jj);
    a = aa;
    m = mm;
  }
  // The zone's raw text goes in, untrimmed, and the result is bounded by the edit's own maximum
  // length, 50 characters.
  const std::string libelle = FRegles->LibelleSaisi(EditLibelle->text().toStdString(), Texte(EditCompteTTC),
                                                    Texte(EditPiece), Texte(EditFacture), a, m,
                                                    EditLibelle->maxLength());
  EditLibelle->setText(QString::fromStdString(libelle));
  // The grid and the host are refreshed only when the rules report that the label was applied.
  if (FRegles->AppliquerLibelle(libelle)) {
    RemplirGrille();
    MajAffichageSaisie(0, false);
  }
}

void TFrameSaisieKELFact::BasculerAvoir() {
  if (FRegles->NbLignes() <= 0) {
    // Without a line there is nothing to swap: the flag is kept for the line that will be created.
    FRegles->Avoir = CheckBoxAvoir->isChecked();
    return;
  }
  // The swap turns the rules' flag; the box follows the line, which a later total keeps on its side.
  FRegles->InverserAvoir();
  // The box is set from the line after the swap, with signals blocked, so it shows the side really
  // used even if that differs from what was clicked.
  const QSignalBlocker b(CheckBoxAvoir);
  CheckBoxAvoir->setChecked(FRegles->EstAvoir());
  FRegles->Avoir = CheckBoxAvoir->isChecked();
  RemplirGrille();
  MajAffichageSaisie(0, false);
}

// Runs the check of the zone just left; an object that matches no branch, such as the credit note
// box, does nothing.
void TFrameSaisieKELFact::QuitterZone(QObject* Zone) {
  // Closing moves the focus too. Without this test the last zone would be applied, and might
  // create a line, while the entry is being abandoned.
  if (FermetureEnCours) return;
  if (Zone == EditListeJournal) {
    AppliquerJournal();
  } else if (Zone == MaskEditDate) {
    int32_t a = 0, m = 0, j = 0;
    // A real date is not enough: it must also suit the journal of the zone. Otherwise the method
    // stops and the entry keeps its former date.
    const bool ok = ControlerDate(a, m, j) &&
                    KELFact::DateCompatibleKELFact(MaskEditDate->text().toStdString(), Journal());
    LabelControleDate->setVisible(!ok);
    if (!ok) return;
    if (FRegles->AppliquerDate(a, m, j)) MajAffichageSaisie(0, true);
    // Has an effect only if the entry has no line yet, so it can follow AppliquerDate in both
    // cases.
    CreerLigneTiers();
  } else if (Zone == EditPiece) {
    // The new number goes to the entry before the duplicate check, which only warns and never
    // takes it back.
    if (FRegles->AppliquerPiece(Texte(EditPiece))) MajAffichageSaisie(0, false);
    ControlerNumero();
  } else if (Zone == EditFacture) {
    if (FRegles->AppliquerFacture(Texte(EditFacture))) MajAffichageSaisie(0, false);
    ControlerNumero();
  } else if (Zone == EditCompteTTC) {
    QuitterCompte();
  } else if (Zone == EditMonnaieTTC) {
    QuitterTTC();
  } else if (Zone == EditLibelle) {
    QuitterLibelle();
  }
}

bool TFrameSaisieKELFact::eventFilter(QObject* Objet, QEvent* Event) {
  // Remembers whether the grid or a header zone was entered last. The flag stays as it is when the
  // focus goes elsewhere, so CompteEnCours can still answer from a menu or another window.
  if (Event->type() == QEvent::FocusIn) FSaisieLigneEnCours = Objet == DbGridSaisie;
  // The grid is watched only for the zone it makes current.
  if (Objet == DbGridSaisie) return QFrame::eventFilter(Objet, Event);
  if (Event->type() == QEvent::FocusOut) {
    QuitterZone(Objet);
  } else if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // A double quote is swallowed in the two number zones and so cannot be typed there.
    if ((Objet == EditPiece || Objet == EditFacture) && k->text() == "\"") return true;
    // GestionClavier is also called by the host, without a zone. The member names the zone the key
    // came from for the length of this call and is cleared at once, so a later host call falls
    // back on the focused widget.
    FZoneClavier = Objet;
    const bool prise = GestionClavier(k->key(), k->modifiers());
    FZoneClavier = nullptr;
    if (prise) return true;
    // In the header zones Enter moves on.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Objet != EditLibelle) {
      // Moving on causes the loss of focus that runs QuitterZone, so Enter validates the zone as
      // Tab does. The label edit is left out and receives its Enter itself.
      focusNextChild();
      return true;
    }
  }
  return QFrame::eventFilter(Objet, Event);
}

// Gives the account of the grid's current row if the grid was entered last, otherwise that of the
// header. It is empty on an empty grid, and on the blank last row as long as no account is typed
// there.
std::string TFrameSaisieKELFact::CompteEnCours() const {
  if (FSaisieLigneEnCours)
    return FGrille->Active() && !FGrille->IsEmpty() ? Trim(FGrille->FieldByName("CPT_CODE").AsString()) : std::string();
  return Trim(EditCompteTTC->text().toStdString());
}

// Returns true when the key is taken, and the caller must then not pass it on. The shortcuts work
// from any zone except F7, which needs the label edit.
bool TFrameSaisieKELFact::GestionClavier(int Key, Qt::KeyboardModifiers Shift) {
  const bool ctrl = Shift & Qt::ControlModifier;
  if (ctrl && Key == Qt::Key_F2) {
    XPSpeedButtonForcerMT->toggle();
    return true;
  }
  if (ctrl && Key == Qt::Key_A) {
    // Ctrl+A is taken even with no line, so it never selects the text of a zone.
    if (FRegles->NbLignes() <= 0) return true;
    {
      // The box is turned as a click would turn it, without its signals, then the handler of the
      // click is called once by hand.
      const QSignalBlocker b(CheckBoxAvoir);
      CheckBoxAvoir->setChecked(!CheckBoxAvoir->isChecked());
    }
    BasculerAvoir();
    return true;
  }
  if (Key == Qt::Key_F11 && Shift == Qt::NoModifier) {
    AffecterPieceSuivanteJnl();
    return true;
  }
  const QObject* zone = FZoneClavier ? FZoneClavier : QApplication::focusWidget();
  if (Key == Qt::Key_F7 && zone == EditLibelle) {
    // A copy: applying the label moves the recalled one on.
    const std::string rappel = FRegles->LibelleF7;
    EditLibelle->setText(QString::fromStdString(rappel));
    if (FRegles->AppliquerLibelle(rappel)) {
      RemplirGrille();
      MajAffichageSaisie(0, false);
    }
    return true;
  }
  return false;
}

// Opens or closes the VAT amount column for the current row. It is attached to the table's
// scrolling before the grid is created, hence the null test.
void TFrameSaisieKELFact::ActualiserMontantTVAModifiable() {
  if (DbGridSaisie == nullptr) return;
  // RecNo counts from 1 and FLignes from 0. With three base rows the blank one is record 4, index
  // 3, outside FLignes, so its VAT amount stays closed.
  const int index = FGrille->Active() && !FGrille->IsEmpty() ? FGrille->RecNo() - 1 : -1;
  const bool avecTVA = index >= 0 && index < static_cast<int>(FLignes.size()) && FLignes[index].MT_TVA != Currency();
  if (avecTVA)
    DbGridSaisie->ColonnesLectureSeule.erase("MT_TVA");
  else
    DbGridSaisie->ColonnesLectureSeule.insert("MT_TVA");
  DbGridSaisie->viewport()->update();
}

// Rebuilds the whole grid from the entry's lines and puts the cursor on the first row. A caller
// that wants to keep its place must move the cursor afterwards, as ValiderCellule and
// CommandeLigne do.
void TFrameSaisieKELFact::RemplirGrille() {
  // While this flag is set ValiderCellule ignores what it receives, so filling the cells cannot
  // modify the entry being displayed.
  FRemplissage = true;
  // FLignes holds the base rows in grid order, and the other methods find a row by its position
  // there. The blank row is added to a copy, so it never counts as a base.
  FLignes = FRegles->RemplirGrille();
  FGrille->EmptyTable();
  // A blank row after the base rows takes the next one.
  std::vector<TLigneGrilleKELFact> lignes = FLignes;
  if (FRegles->NbLignes() > 0) lignes.emplace_back();
  for (const TLigneGrilleKELFact& r : lignes) {
    FGrille->Append();
    FGrille->FieldByName("CPT_CODE").SetAsString(r.CPT_CODE);
    FGrille->FieldByName("CPT_LIB").SetAsString(r.CPT_LIB);
    FGrille->FieldByName("TVA_CODE").SetAsString(r.TVA_CODE);
    FGrille->FieldByName("LE_LIB").SetAsString(r.LE_LIB);
    FGrille->FieldByName("LE_DEB_ORG").SetAsCurrency(r.LE_DEB_ORG);
    FGrille->FieldByName("LE_CRE_ORG").SetAsCurrency(r.LE_CRE_ORG);
    FGrille->FieldByName("MT_TVA").SetAsCurrency(r.MT_TVA);
    FGrille->Post();
  }
  FGrille->First();
  ActualiserMontantTVAModifiable();
  // No base can be typed before the third party's line exists; the grid opens with it.
  DbGridSaisie->setEnabled(FRegles->NbLignes() > 0);
  FRemplissage = false;
}

// Turns one typed cell into a change of the entry. It builds the row as it was and as it becomes,
// names the column changed and lets the rules work out the lines. It does nothing during a refill
// or while the entry has no line.
void TFrameSaisieKELFact::ValiderCellule(const std::string& Champ, const std::string& Valeur) {
  if (FRemplissage || FRegles->NbLignes() <= 0) return;
  const int index = FGrille->RecNo() - 1;
  TLigneGrilleKELFact ligne = index >= 0 && index < static_cast<int>(FLignes.size()) ? FLignes[index]
                                                                                     : TLigneGrilleKELFact{};
  // A row not yet in the entry keeps what was typed in its cells so far.
  if (ligne.LE_CODE < 0 && !FGrille->IsEmpty()) {
    ligne.CPT_CODE = Trim(FGrille->FieldByName("CPT_CODE").AsString());
    ligne.TVA_CODE = Trim(FGrille->FieldByName("TVA_CODE").AsString());
    ligne.LE_LIB = FGrille->FieldByName("LE_LIB").AsString();
  }
  // The copy is taken before the default label and the typed value go in, so the rules can compare
  // both states.
  const TLigneGrilleKELFact cliche = ligne;
  // A row without a label takes the one of the header.
  if (ligne.LE_LIB.empty()) ligne.LE_LIB = Texte(EditLibelle);
  TColonneKELFact colonne = TColonneKELFact::ckCompte;
  if (Champ == "CPT_CODE") {
    ligne.CPT_CODE = Trim(Valeur);
  } else if (Champ == "TVA_CODE") {
    ligne.TVA_CODE = Trim(Valeur);
    colonne = TColonneKELFact::ckCodeTVA;
  } else if (Champ == "LE_LIB") {
    ligne.LE_LIB = Valeur;
    colonne = TColonneKELFact::ckLibelle;
  } else {
    Currency m;
    // Text that is no amount leaves the entry as it was.
    if (!TryStrToCurr(Valeur, m)) return;
    if (Champ == "LE_DEB_ORG") {
      ligne.LE_DEB_ORG = m;
      colonne = TColonneKELFact::ckDebit;
    } else if (Champ == "LE_CRE_ORG") {
      ligne.LE_CRE_ORG = m;
      colonne = TColonneKELFact::ckCredit;
    } else if (Champ == "MT_TVA") {
      ligne.MT_TVA = m;
      colonne = TColonneKELFact::ckMontantTVA;
    } else {
      return;
    }
  }
  FRegles->ModifierEcriture(ligne, cliche, colonne, true);
  // If the row still has no line after the call, the grid is not refilled: that would erase the
  // cells typed so far, which the next cell needs to complete the row.
  if (ligne.LE_CODE < 0) return;
  MajAffichageSaisie(FRegles->IndexLigne(ligne.LE_CODE), false);
  // The grid writes the cell after this call: the rows are read back from the lines once it is done.
  QTimer::singleShot(0, this, [this, index] {
    // Refilling puts the cursor on the first row, and the move brings it back: record 3 has index
    // 2, two steps further. The frame is the timer's context, so nothing runs if it is destroyed
    // in between.
    RemplirGrille();
    FGrille->MoveBy(index);
  });
}

// Goes from checks to additional windows, archiving, linking and validation, in that order. Each
// refusal returns false before the zones are cleared, so the entry stays on screen to be corrected
// and validated again.
bool TFrameSaisieKELFact::ValiderEcriture(bool ArchiverDocument) {
  const std::string refus = FRegles->ControlerValidation();
  if (!refus.empty()) {
    Avertir(refus);
    return false;
  }
  // A due date of 0 is passed when no document was read.
  FRegles->SaisirFenetresValidation(FFactureMetier ? FFactureMetier->DateEcheance : 0, this);
  const bool web = DataModuleBDDCommun().ModeAccesClient();
  if (ArchiverDocument) {
    // Company access files the viewer's document under the journal's node; the desktop basket is the navigator,
    // which the hosting form never attaches: no document id, the entry is validated without link.
    int32_t daaId = -1;
    if (web && (ArchiverVisu || FormVisuPanierePDF)) {
      std::string chemin;
      int32_t noeud = -1;
      try {
        // Only the node is used afterwards. It comes from the entry's journal, not from the text
        // of the zone.
        KELFact::PlanClassement(FGenEcr.GetEcriture().JNL_CODE, chemin, noeud);
      } catch (const EGestion& e) {
        // A journal or firm gone meanwhile: said, and the entry stays to validate.
        Avertir(e.what());
        return false;
      }
      const std::string nom = FRegles->NomDocumentEcriture();
      // The host's own archiving function comes first when it is set; the document window is used
      // otherwise.
      daaId = ArchiverVisu ? ArchiverVisu(noeud, FRegles->DateEcriture(), nom)
                           : FormVisuPanierePDF->Archiver(noeud, FRegles->DateEcriture(), nom, false);
    }
    // Called even when nothing was archived, with -1 as the document, and its refusal stops the
    // validation.
    if (!FRegles->LierDocument(daaId, FRegles->ImmobilisationsCreees)) return false;
  }
  if (!FRegles->Valider()) return false;
  // The third party's data is recorded only after a successful validation, and for a desktop
  // document only.
  if (auto* p = dynamic_cast<TFactPaniere*>(Document); p && !web) p->EnregInfosTiers();
  // From here the entry is validated. The zones are emptied for the next one, the document returns
  // to its first page, and in company access the list of documents is reloaded.
  InitialiserAffichage();
  MajAffichageSaisie(-1, false);
  if (Document) Document->SetNumPageEnCours(1);
  if (web && FormVisuPanierePDF) FormVisuPanierePDF->RechargerListeDocument();
  return true;
}

// The number follows the last piece of the journal in the zone and goes to the piece zone,
// whichever zone F11 was pressed in. It is applied here because text set from code does not run
// QuitterZone.
void TFrameSaisieKELFact::AffecterPieceSuivanteJnl() {
  const std::string j = Journal();
  if (j.empty()) return;
  const std::string suivante = IncrementerNumeroPiece(DernierePieceJournal(j));
  // When the zone already shows that number nothing is done, so a second F11 does not advance it.
  if (suivante == Texte(EditPiece)) return;
  EditPiece->setText(QString::fromStdString(suivante));
  EditPiece->setCursorPosition(EditPiece->text().size());
  if (FRegles->AppliquerPiece(suivante)) MajAffichageSaisie(0, false);
  ControlerNumero();
}

// Shows the account's other bases window and stores its automatic flag only if it changed. An
// account that is empty or absent from the chart opens nothing.
void TFrameSaisieKELFact::GererMultiHT() {
  const std::string compte = Texte(EditCompteTTC);
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (compte.empty() || !comptes.Locate("CPT_CODE", {Variant(compte)}, {})) return;
  const bool avant = comptes.FieldByName("CPT_HT_AUTO").AsBoolean();
  TFormAutreCompteHT f(this);
  f.AfficherFeuille(compte, comptes.FieldByName("CPT_LIB").AsString(), true,
                    comptes.FieldByName("CPT_COMPTE_REF").AsString(), avant);
  if (f.CptHtAuto() == avant) return;
  auto u = KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE COMPTE SET CPT_HT_AUTO = :A WHERE CPT_CODE = :C", false);
  u->ParamByName("A").SetAsBoolean(f.CptHtAuto());
  u->ParamByName("C").SetAsString(compte);
  u->ExecSQL();
  // The update went through its own query, so the shared account table is refreshed for the next
  // reader to see the new flag.
  KELBdd::RafraichirTables({&comptes});
}

// Deletes or balances the current base row. The blank last row is refused, as its index equals the
// size of FLignes.
void TFrameSaisieKELFact::CommandeLigne(bool Solder) {
  const int index = FGrille->RecNo() - 1;
  if (FRegles->NbLignes() <= 0 || index < 0 || index >= static_cast<int>(FLignes.size())) return;
  TLigneGrilleKELFact ligne = FLignes[index];
  const TLigneGrilleKELFact cliche = ligne;
  if (Solder) {
    // The row takes what balances the entry, then its lines follow.
    ligne.LE_DEB_ORG = ligne.LE_CRE_ORG = Currency();
    // The amounts were zeroed and the row's lines are removed before the balance is worked out,
    // otherwise the old amounts would count in it.
    FRegles->SupprimerLignesRow(ligne);
    FRegles->SolderLigne(ligne);
  } else {
    // Deletion has no call of its own: the rules receive the row with all its amounts at zero,
    // beside the copy that still holds them.
    ligne.LE_DEB_ORG = ligne.LE_CRE_ORG = ligne.MT_TVA = Currency();
  }
  FRegles->ModifierEcriture(ligne, cliche, TColonneKELFact::ckDebit, Solder);
  RemplirGrille();
  // The refilled grid may be shorter, so the position is limited to the last record: index 3 with
  // 3 records left becomes 2.
  FGrille->MoveBy(std::min(index, FGrille->RecordCount() - 1));
  MajAffichageSaisie(ligne.LE_CODE >= 0 ? FRegles->IndexLigne(ligne.LE_CODE) : 0, false);
}

// The due date read from the document is offered if there is one, 0 otherwise.
void TFrameSaisieKELFact::ModifierEcheancier() {
  FRegles->SaisirEcheancier(true, FFactureMetier ? FFactureMetier->DateEcheance : 0);
}

void TFrameSaisieKELFact::SupprimerLigneSaufTiers() {
  for (int32_t i = FRegles->NbLignes() - 1; i > 0; --i) FGenEcr.SupprimerEnregLigne(i);
  RemplirGrille();
  MajAffichageSaisie(0, true);
}

void TFrameSaisieKELFact::CalculerMontantTTC() {
  EditMonnaieTTC->SetMontant(FRegles->MontantTTCCalcule());
  // Called by hand because setting the amount does not move the focus: the computed total then
  // follows the same path as a typed one.
  QuitterTTC();
}

// Reads the document according to its kind, a web one or a desktop one. A null Document fails both
// casts and gives false, so it can be called without a test.
bool TFrameSaisieKELFact::AnalyseDocumentReussi() {
  if (auto* web = dynamic_cast<TFactureJSon*>(Document)) return web->NumDoc() != -1 && web->AnalyserDocument();
  auto* local = dynamic_cast<TFactPaniere*>(Document);
  // The desktop reading needs this file, so its absence counts as a failed reading before anything
  // is loaded.
  if (!local || !QFile::exists(QString::fromStdString(RepertoireROXA() + "/INFO.INI"))) return false;
  local->LireFichierINFO();
  const bool journal = FJournal.Locate("JNL_CODE", {Variant(Journal())}, {});
  // The journal of the zone decides between customers and suppliers; the document's own type
  // serves only when that journal is not found. Nature and type both use 2 for sales.
  const bool clients = journal ? FJournal.FieldByName("JNL_NATURE").AsInteger() == 2 : local->TypeDoc() == 2;
  local->ChargerTiers(clients ? 'C' : 'F', false);
  return local->ModeKELFact() && local->RecupererInfosDLL(true);
}

// Needs a Document, which both branches use. With an entry in progress the reading receives that
// entry; otherwise a journal is first chosen from the document's type. The invoice type is kept in
// FTypeFact for the line or entry created next.
void TFrameSaisieKELFact::ChargerFactureMetier(bool EcritureEnCours) {
  FFactureMetier = std::make_unique<TFactureKELFactMetier>();
  if (EcritureEnCours) {
    FFactureMetier->ChargerElementFacture(Document, &FJournal, DataModuleBDDCompta().TableCOMPTE(), CompteurHT, FGenEcr);
  } else {
    FFactureMetier->Journal = FRegles->JournalDocument(Document->TypeDoc());
    FFactureMetier->ChargerElementFacture(Document, &FJournal, DataModuleBDDCompta().TableCOMPTE(), CompteurHT);
  }
  FTypeFact = FFactureMetier->TypeFacture;
}

bool TFrameSaisieKELFact::CreerLignesDocument(bool IgnorerLigneTiers) {
  if (!FFactureMetier) return false;
  // A complete entry needs the third party's name and a total. When the third party's line is left
  // out they are not required, since they were typed.
  if (!IgnorerLigneTiers && (Trim(Document->NomCompte().Text).empty() || Document->MontantTTC().Montant == Currency()))
    return false;
  std::vector<TLigneEcrKELFact> lignes;
  // Five lines are handed over, the third party first at index 0, as AfficherEnteteDocument also
  // reads it.
  for (int i = 0; i < 5; ++i) lignes.push_back(FFactureMetier->LLignes(i));
  return FRegles->AjouterLignesReconnues(lignes, FFactureMetier->Jour, FFactureMetier->Piece, FFactureMetier->Facture,
                                         FFactureMetier->Libelle, IgnorerLigneTiers,
                                         [](const std::string& Compte) { return ModeReglementCompte(Compte); });
}

// Serves when the reading could not become an entry: the zones are filled and no line is made, so
// the user can complete them. FFactureMetier must have been loaded before.
void TFrameSaisieKELFact::AfficherEnteteDocument() {
  const TFactureKELFactMetier& f = *FFactureMetier;
  const TLigneEcrKELFact tiers = f.LLignes(0);
  EditListeJournal->setText(QString::fromStdString(f.Journal));
  ControlerJournal();
  EditCompteTTC->setText(QString::fromStdString(tiers.Compte));
  MaskEditDate->setText(QString::fromStdString(f.Date));
  const bool dateValide = KELFact::DateCompatibleKELFact(f.Date, f.Journal);
  // An unsuitable date is removed rather than left to be accepted, and its red label tells the
  // user to type one.
  if (!dateValide) MaskEditDate->clear();
  LabelControleDate->setVisible(!dateValide);
  EditLibelle->setText(QString::fromStdString(f.Libelle));
  EditPiece->setText(QString::fromStdString(f.Piece));
  EditFacture->setText(QString::fromStdString(f.Facture));
  EditMonnaieTTC->SetMontant(tiers.Credit != Currency() ? tiers.Credit : tiers.Debit);
  const QSignalBlocker b(CheckBoxAvoir);
  CheckBoxAvoir->setChecked(f.Avoir);
  FRegles->Avoir = f.Avoir;
}

// Proposes the document's values only where a zone is still unfilled, then tries to create the
// first line. Nothing typed is replaced.
void TFrameSaisieKELFact::CompleterDepuisDocument() {
  if (!Document || !Document->ModeKELFact()) return;
  if (Texte(EditPiece).empty()) EditPiece->setText(QString::fromStdString(Document->Piece().Text));
  int32_t a = 0, m = 0, j = 0;
  TDateTime d = 0;
  // An untouched masked date is not an empty text, so the zone counts as unfilled when it does not
  // parse. A document date that does not parse either is ignored.
  if (!ControlerDate(a, m, j) && TryStrToDate(Document->Date().Text, d))
    MaskEditDate->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", d)));
  if (EditMonnaieTTC->Montant() == Currency()) {
    const Currency ttc = Document->MontantTTC().Montant;
    // The zone takes the absolute value: a total of -120 is shown as 120.
    EditMonnaieTTC->SetMontant(ttc < Currency() ? -ttc : ttc);
  }
  CreerLigneTiers();
}

// Starts again on a document: the previous entry and reading are dropped, then the new reading
// becomes a full entry or, failing that, filled zones. Lu tells whether the reading succeeded.
bool TFrameSaisieKELFact::DemarrerDocument(bool Lu) {
  FermetureEnCours = false;
  // Done before the zones are cleared, because InitialiserAffichage redraws the grid from the
  // lines still present.
  FRegles->AnnulerEcritureAbandonnee();
  FFactureMetier.reset();
  FTypeFact = 0;
  InitialiserAffichage();
  MajAffichageSaisie(-1, true);
  // After a failed reading the frame stays empty and ready to be keyed by hand.
  if (!Document || !Lu) return Lu;
  ChargerFactureMetier(false);
  const TFactureKELFactMetier& f = *FFactureMetier;
  // Each test protects the next: the entry is started only with a year, a month and a journal that
  // exists, and the lines are added only if it started. The Locate also places the journal table
  // that the rules share.
  if (f.Annee > 0 && f.Mois > 0 && !f.Journal.empty() && FJournal.Locate("JNL_CODE", {Variant(f.Journal)}, {}) &&
      FRegles->InitialiserEcriture(f.Annee, f.Mois, FTypeFact) && CreerLignesDocument(false)) {
    MajAffichageEcriture();
    ControlerJournal();
  } else {
    AfficherEnteteDocument();
  }
  // A third party the chart does not have: its creation offered, the account it gives taken as typed.
  if (FFactureMetier->LLignes(0).Compte.empty()) {
    const std::string compte = CreerTiers(Document->NomCompte().Text);
    if (!compte.empty() && EstCompteTiers(compte)) {
      EditCompteTTC->setText(QString::fromStdString(compte));
      // The account was set from code, so the check of the zone is run by hand, as if it had been
      // typed and left.
      QuitterCompte();
    }
  }
  if (auto* local = dynamic_cast<TFactPaniere*>(Document)) local->CreerFichierMOTS();
  MajAffichageSaisie(FRegles->NbLignes() > 0 ? 0 : -1, true);
  if (EditCompteTTC->isEnabled() && EditCompteTTC->isVisible()) EditCompteTTC->setFocus();
  return true;
}

// Shared by the frame and by the hook registered at the end. It returns the account trimmed, and
// callers read an empty string as no third party created.
std::string AjouterTiersDocument(QWidget* Parent, TElementFacture& Document, bool Achat, double Montant,
                                 const std::string& NomCompte) {
  TFormAjoutTiersPan f(nullptr, Parent);
  return Trim(f.AfficherFeuille(Document.Siren().Text, Achat, Montant, Document.Telephone().Text, Document.Email().Text,
                                NomCompte, Document.Intracom().Text));
}

// Opens the creation window and returns the new account, or an empty string without a document,
// without the right or when the window gives none. The caller decides what to do with the account;
// the zones are not touched here.
std::string TFrameSaisieKELFact::CreerTiers(const std::string& NomCompte) {
  if (!Document || !AutoriserFonction("CTIM")) return {};
  const bool journal = FJournal.Locate("JNL_CODE", {Variant(Journal())}, {});
  const int32_t nature = journal ? FJournal.FieldByName("JNL_NATURE").AsInteger() : -1;
  // The journal decides between purchase and sale when it is found; the document's family does
  // otherwise.
  const bool achat = journal ? nature == 1 : Document->Famille() == 1;
  const bool web = DataModuleBDDCommun().ModeAccesClient();
  auto* local = dynamic_cast<TFactPaniere*>(Document);
  // The amount the window is given: none in company access; the first base of a balanced reading on the desktop.
  double montant = -1;
  if (web) montant = 0;
  else if (local && local->EcrEquilibre() && local->MontantTTC().Montant != Currency()) montant = local->LMontantHT(0).Montant.EnDouble();
  const std::string compte = AjouterTiersDocument(window(), *Document, achat, montant, NomCompte);
  if (compte.empty()) return {};
  // The chart is refreshed so that the new account can be found by the checks that follow.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // The desktop document's own list is reloaded too, since QuitterCompte looks an account up there
  // before offering to create it.
  if (local && !web && journal) local->ChargerTiers(nature == 2 ? 'C' : 'F', true);
  return compte;
}

// Completes what is on screen instead of starting over: text zones are filled only when empty,
// then the entry is rebuilt from them. After a failed reading, an earlier one still in
// FFactureMetier is used and the result stays false.
bool TFrameSaisieKELFact::CompleterDocument(bool Lu) {
  if (!Document) return false;
  if (Lu) {
    // The document keyed in the journal of the zone, whatever its type was read as.
    const std::string jnl = Journal();
    if (!jnl.empty() && FJournal.Locate("JNL_CODE", {Variant(jnl)}, {}))
      Document->SetTypeDoc(FJournal.FieldByName("JNL_NATURE").AsInteger());
    FFactureMetier = std::make_unique<TFactureKELFactMetier>();
    // The journal in the zone wins over the one the document's type would give.
    FFactureMetier->Journal = jnl.empty() ? FRegles->JournalDocument(Document->TypeDoc()) : jnl;
    FFactureMetier->ChargerElementFacture(Document, &FJournal, DataModuleBDDCompta().TableCOMPTE(), CompteurHT);
    FTypeFact = FFactureMetier->TypeFacture;
  }
  if (FFactureMetier) {
    const TFactureKELFactMetier& f = *FFactureMetier;
    const TLigneEcrKELFact tiers = f.LLignes(0);
    const auto vide = [](const QLineEdit* e) { return Texte(e).empty(); };
    if (vide(EditListeJournal)) {
      EditListeJournal->setText(QString::fromStdString(f.Journal));
      ControlerJournal();
    }
    if (vide(EditCompteTTC)) {
      std::string compte = tiers.Compte;
      if (compte.empty()) compte = CreerTiers(Document->NomCompte().Text);
      EditCompteTTC->setText(QString::fromStdString(compte));
    }
    int32_t a = 0, m = 0, j = 0;
    TDateTime d = 0;
    // The date is replaced only when it does not parse and the document's does, as the mask keeps
    // an untouched zone from looking empty.
    if (!ControlerDate(a, m, j) && TryStrToDate(f.Date, d)) MaskEditDate->setText(QString::fromStdString(f.Date));
    if (vide(EditPiece)) EditPiece->setText(QString::fromStdString(f.Piece));
    if (vide(EditFacture)) EditFacture->setText(QString::fromStdString(f.Facture));
    if (vide(EditLibelle)) EditLibelle->setText(QString::fromStdString(f.Libelle));
    // Unlike the other zones, the total is always taken from the reading, even over a typed
    // amount.
    EditMonnaieTTC->SetMontant(tiers.Credit != Currency() ? tiers.Credit : tiers.Debit);
  }
  // The entry started before is made again from the zones.
  FRegles->AnnulerEcritureAbandonnee();
  // Creates a line only in an entry that has none, which is why the former entry is dropped just
  // before.
  CreerLigneTiers();
  RemplirGrille();
  MajAffichageSaisie(-1, false);
  if (auto* local = dynamic_cast<TFactPaniere*>(Document); local && !DataModuleBDDCommun().ModeAccesClient())
    local->CreerFichierMOTS();
  return Lu;
}

// Empties the document and reads it again for the journal on screen. The zones are kept, whereas
// AnalyserDocument starts them over.
bool TFrameSaisieKELFact::CompleterAnalyseFacture() {
  if (!Document) return false;
  Document->Initialisation();
  return CompleterDocument(AnalyseDocumentReussi());
}

bool TFrameSaisieKELFact::AnalyserDocument() {
  // The zones go before the reading: the reading of a web document may take a while. The document starts empty:
  // a reading fills only what it finds, and the previous document's third party, piece or rates would stay.
  if (Document) Document->Initialisation();
  // Without a document the reading is skipped and the call only clears the frame.
  return DemarrerDocument(Document && AnalyseDocumentReussi());
}

namespace {

// Gives the host form an interface to the frame, mostly by passing calls straight on. The frame
// belongs to the parent widget, so the adapter does not delete it and must not be used once that
// parent is destroyed.
class TCadreSaisieKELFactQt : public ICadreSaisieKELFact {
public:
  TCadreSaisieKELFactQt(QWidget& Parent, TGenererEcriture& GenEcr) : FCadre(new TFrameSaisieKELFact(&Parent, GenEcr)) {
    // The host's function is looked up at each call, so it may be set after construction or left
    // empty. The lambda holds this object's address, so the adapter has to live as long as the
    // frame may report a change.
    FCadre->CallBackAffichageSaisie = [this](int32_t NumLigne, bool Rafraichir) {
      if (AffichageSaisie) AffichageSaisie(NumLigne, Rafraichir);
    };
    FCadre->CallBackFermetureSaisie = [this] {
      if (FermetureSaisie) FermetureSaisie();
    };
  }
  QWidget& Widget() override { return *FCadre; }
  void MajAffichageEcriture() override { FCadre->MajAffichageEcriture(); }
  bool ValiderEcriture(bool ArchiverDocument) override { return FCadre->ValiderEcriture(ArchiverDocument); }
  bool GestionClavier(int Key, Qt::KeyboardModifiers Shift) override { return FCadre->GestionClavier(Key, Shift); }
  void DefinirFermetureEnCours(bool EnCours) override { FCadre->FermetureEnCours = EnCours; }
  // The frame keeps these as plain pointers, so they must stay valid until others are set. Nothing
  // is read here: the host then calls one of the analysis methods.
  void DefinirDocument(TElementFacture* Document, TGestionCompteurHTJet* CompteurHT,
                       TFormVisuPanierePDF* Visu) override {
    FCadre->Document = Document;
    FCadre->CompteurHT = CompteurHT;
    FCadre->FormVisuPanierePDF = Visu;
  }
  void SupprimerLigneSaufTiers() override { FCadre->SupprimerLigneSaufTiers(); }
  bool AnalyserDocument() override { return FCadre->AnalyserDocument(); }
  bool CompleterAnalyseFacture() override {
    const bool lu = FCadre->CompleterAnalyseFacture();
    // The focus goes to the frame first, then to the total if that zone can take it, so the user
    // can check the amount just read.
    FCadre->setFocus();
    if (FCadre->EditMonnaieTTC->isEnabled() && FCadre->EditMonnaieTTC->isVisible()) FCadre->EditMonnaieTTC->setFocus();
    return lu;
  }
  void ModifierAnalytique() override { FCadre->Regles().SaisirAnalytiqueLignes(true); }
  void ModifierEcheancier() override { FCadre->ModifierEcheancier(); }
  std::string CompteEnCours() const override { return FCadre->CompteEnCours(); }
  bool EcritureEnSaisie() const override { return FCadre->Regles().EcritureEnSaisie(); }
  void AfficherEcritureChargee() override {
    // The rules are told that the entry comes from storage before the zones and the grid are
    // filled from it.
    FCadre->Regles().EcritureChargee();
    FCadre->MajAffichageEcriture();
  }
  bool AbandonnerEcriture() override {
    // If the rules do not abandon the entry, the zones are left as they are; they are cleared only
    // once it is gone.
    if (!FCadre->Regles().AbandonnerEcritureEnSaisie()) return false;
    FCadre->InitialiserAffichage();
    return true;
  }

private:
  TFrameSaisieKELFact* FCadre;  // owned by its parent panel
};

}  // namespace

// Registers the Qt versions of the third party window and of the entry frame, so it must run
// before a form asks for either. The window opened without a frame takes the active window as its
// parent, and the adapter returned belongs to the caller.
void InstallerCadreSaisieKELFact() {
  DefinirAjoutTiersDocumentSaisie([](TElementFacture& Document, bool Achat, double Montant, const std::string& NomCompte) {
    return AjouterTiersDocument(QApplication::activeWindow(), Document, Achat, Montant, NomCompte);
  });
  DefinirCadreSaisieKELFact([](QWidget& Parent, TGenererEcriture& GenEcr) -> std::unique_ptr<ICadreSaisieKELFact> {
    return std::make_unique<TCadreSaisieKELFactQt>(Parent, GenEcr);
  });
}

}  // namespace kel
