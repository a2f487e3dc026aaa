// The disposals windows (see F_GestionCessions.h).
#include "assets/maintenance/qt/F_GestionCessions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "data/memtable/MemTable.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// Text written here for the editor's amounts is read back by LireMontant on saving, so the format
// must stay one that LireMontant accepts.
std::string TexteSortie(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// A text with its blanks removed, as an amount ("12.5" read as "12,5"); false when it is not numeric.
bool LireMontant(const QString& Texte, Currency& Valeur) {
  // Spaces go first, then dots become commas, but only when the text holds no comma yet: "1
  // 234.50" becomes "1234,50", while "1.234,50" keeps its dot. An empty text counts as readable
  // and gives zero, so a caller that needs an amount must also test for zero, as ActiverOK does.
  std::string t;
  for (char c : Texte.toStdString())
    if (c != ' ') t += c;
  if (t.find(',') == std::string::npos) std::replace(t.begin(), t.end(), '.', ',');
  Valeur = Currency();
  return t.empty() || TryStrToCurr(t, Valeur);
}

// A function-local static gives one launcher for the whole program, built at first use. It stays
// empty until DefinirFicheCreationImmo fills it, so it must be tested before being called: calling
// an empty std::function throws.
TFormGestionCessions::TFicheCreationImmo& FicheCreationImmo() {
  static TFormGestionCessions::TFicheCreationImmo fiche;
  return fiche;
}

// Returns the day without its time part, or 0 when the text is no date. The callers take 0 as "no
// date", so ActiverOK and the check on leaving the field both compare with it.
TDateTime LireDate(const QString& Texte) {
  TDateTime d = 0;
  return TryStrToDate(Trim(Texte.toStdString()), d) ? std::floor(d) : 0;
}

}  // namespace

// ---- The editor -------------------------------------------------------------------------------------------------

TFormModifCessions::TFormModifCessions(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModifCessions");
  // Radio buttons are exclusive among those sharing a parent. The three group boxes of this form
  // therefore keep three independent choices; giving all the buttons the form as parent would
  // merge them into one.
  auto* type = new QGroupBox("Type de sortie", this);
  RadioQuantite = new QRadioButton(QString::fromUtf8("Quantité"), type);
  RadioValeur = new QRadioButton("Valeur", type);
  RadioPourcentage = new QRadioButton("Pourcentage", type);
  auto* typeLayout = new QHBoxLayout(type);
  for (QRadioButton* r : {RadioQuantite, RadioValeur, RadioPourcentage}) {
    typeLayout->addWidget(r);
    // Switching the choice fires this twice, for the button that goes off and for the one that
    // comes on. That does no harm, because MettreAJourLibelle reads the state of the buttons and
    // not the signal's argument.
    connect(r, &QRadioButton::toggled, this, [this] { MettreAJourLibelle(); });
  }
  LabelMontant = new QLabel("Valeur", this);
  EditMontant = Edit(this, "EditMontant", false);
  EditValeurVente = Edit(this, "EditValeurVente", false);
  MaskEditDate = Edit(this, "MaskEditDate", false);
  // With the mask the separators stay in the text even when nothing is typed, so an unfilled date
  // is recognised through LireDate and not by testing for an empty string.
  MaskEditDate->setInputMask("99/99/0000;_");
  auto* vente = new QGroupBox("", this);
  RadioVente = new QRadioButton("Vente", vente);
  RadioRebut = new QRadioButton("Mise au rebut", vente);
  auto* venteLayout = new QHBoxLayout(vente);
  venteLayout->addWidget(RadioVente);
  venteLayout->addWidget(RadioRebut);
  auto* monnaie = new QGroupBox("Monnaie de vente", this);
  RadioFrancs = new QRadioButton("Francs", monnaie);
  RadioEuros = new QRadioButton("Euros", monnaie);
  auto* monnaieLayout = new QHBoxLayout(monnaie);
  monnaieLayout->addWidget(RadioFrancs);
  monnaieLayout->addWidget(RadioEuros);
  CheckBoxAmortir = new QCheckBox(QString::fromUtf8("Amortir année de sortie"), this);
  EditRestantASortir = Edit(this, "EditRestantASortir", true);
  // The asset's figures, as the list shows them.
  EditNumero = Edit(this, "EditNumero", true);
  EditLibelle = Edit(this, "EditLibelle", true);
  EditValeurEntree = Edit(this, "EditValeurEntree", true);
  EditDateImmo = Edit(this, "EditDateImmo", true);
  EditCompte = Edit(this, "EditCompte", true);
  EditMonnaie = Edit(this, "EditMonnaie", true);
  EditImmobilisee = Edit(this, "EditImmobilisee", true);
  EditDejaSortie = Edit(this, "EditDejaSortie", true);
  EditRestante = Edit(this, "EditRestante", true);
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  for (QLineEdit* e : {EditMontant, EditValeurVente, MaskEditDate})
    connect(e, &QLineEdit::textChanged, this, [this] { ActiverOK(); });
  // The message is held back while the form is hidden and when the focus has gone to the cancel
  // button; without that second test a user could not leave by Annuler with a bad date without
  // being warned first.
  connect(MaskEditDate, &QLineEdit::editingFinished, this, [this] {
    if (LireDate(MaskEditDate->text()) == 0 && isVisible() && !BitBtnAnnuler->hasFocus()) {
      KelMessageDlg::Afficher("Veuillez sélectionner une date correcte ou annuler la saisie avec la touche Echap", mtWarning,
                              mbOKSeul);
      MaskEditDate->setFocus();
    }
  });
  // The form closes with mrOk only once Valider has stored the disposal. A refusal leaves it open
  // with the entry intact.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (Valider()) done(mrOk);
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* immo = new QFormLayout;
  immo->addRow(QString::fromUtf8("N° immobilisation"), EditNumero);
  immo->addRow(QString::fromUtf8("Libellé"), EditLibelle);
  immo->addRow(QString::fromUtf8("Valeur d'entrée"), EditValeurEntree);
  immo->addRow(QString::fromUtf8("Date d'acquisition"), EditDateImmo);
  immo->addRow(QString::fromUtf8("Compte"), EditCompte);
  immo->addRow(QString::fromUtf8("Monnaie"), EditMonnaie);
  immo->addRow(QString::fromUtf8("Immobilisée"), EditImmobilisee);
  immo->addRow(QString::fromUtf8("Déjà sortie"), EditDejaSortie);
  immo->addRow(QString::fromUtf8("Restante"), EditRestante);
  auto* champs = new QFormLayout;
  champs->addRow(LabelMontant, EditMontant);
  champs->addRow("Valeur de vente", EditValeurVente);
  champs->addRow("Date de sortie", MaskEditDate);
  champs->addRow(QString::fromUtf8("Valeur d'actif restant à sortir"), EditRestantASortir);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(immo);
  principal->addWidget(type);
  principal->addLayout(champs);
  principal->addWidget(vente);
  principal->addWidget(monnaie);
  principal->addWidget(CheckBoxAmortir);
  principal->addLayout(boutons);
  ApresCreation();
}

// With no type chosen, as at the start of a creation, the label falls back to the neutral
// "Valeur".
void TFormModifCessions::MettreAJourLibelle() {
  LabelMontant->setText(QString::fromUtf8(RadioQuantite->isChecked()     ? "Quantité sortie"
                                          : RadioValeur->isChecked()     ? "Valeur d'actif sorti"
                                          : RadioPourcentage->isChecked() ? "Pourcentage sorti"
                                                                          : "Valeur"));
}

// OK needs a readable date and a readable, non-zero amount. The sale value takes no part here:
// Valider checks it. A missing type or kind does not disable the button either; ControlerSortie
// can answer with csType for those.
void TFormModifCessions::ActiverOK() {
  Currency montant;
  BitBtnOK->setEnabled(LireDate(MaskEditDate->text()) != 0 && LireMontant(EditMontant->text(), montant) &&
                       montant != Currency());
}

// Loads the form for one asset; a negative CeNum means a creation, otherwise it is the key of the
// CESSION row to edit. The same form is reused from one showing to the next, so every choice and
// field must be set again here or the previous disposal's entry would show through.
void TFormModifCessions::Preparer(const std::string& ImNum, int32_t CeNum) {
  FImmo = LireImmoSortie(ImNum);
  FCeNum = CeNum;
  // The asset's currency is the default; a stored disposal that carries its own currency replaces
  // it further down. Saisie hands this value back, as no field of the form lets the user change
  // it.
  FMonnaieCession = FImmo.Monnaie;
  for (QRadioButton* r : {RadioQuantite, RadioValeur, RadioPourcentage, RadioVente, RadioRebut}) {
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for the time of the reset and then put back. Without this the last disposal's type
    // and kind would stay checked.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  (MonnaieDossier() == 'F' ? RadioFrancs : RadioEuros)->setChecked(true);
  // The creation branch does not touch this box or the sale value, so they have to be emptied
  // before the branch; the modification branch overwrites both.
  CheckBoxAmortir->setChecked(false);
  EditValeurVente->clear();
  if (CeNum < 0) {
    setWindowTitle(QString::fromUtf8("Création d'une sortie"));
    EditMontant->setText(QString::fromStdString(TexteSortie(MontantPropose(ImNum))));
    // This is no calendar date, so OK stays disabled until the user types a real one.
    MaskEditDate->setText("00/00/0000");
  } else {
    setWindowTitle("Modification d'une sortie");
    // The last argument leaves the query closed, so that the parameter can be bound before Open.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM CESSION WHERE CE_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsInteger(CeNum);
    q->Open();
    // The row may have been deleted since the list was read. Stopping here avoids filling the form
    // from an empty result.
    if (q->Eof()) throw EGestion(Format("La sortie %d n'existe plus.", static_cast<int>(CeNum)));
    // A code other than Q, V or P leaves the three buttons unchecked, and Saisie then returns a
    // blank code.
    const std::string code = q->FieldByName("CE_CODE").AsString();
    if (code == "Q") RadioQuantite->setChecked(true);
    if (code == "V") RadioValeur->setChecked(true);
    if (code == "P") RadioPourcentage->setChecked(true);
    (q->FieldByName("CE_TYPE_CESSION").AsString() == "M" ? RadioRebut : RadioVente)->setChecked(true);
    (q->FieldByName("CE_MON_VAL_VENT").AsString() == "F" ? RadioFrancs : RadioEuros)->setChecked(true);
    // A null flag is read as unticked.
    CheckBoxAmortir->setChecked(!q->FieldByName("CE_CODE_AMORT").IsNull() && q->FieldByName("CE_CODE_AMORT").AsBoolean());
    // The emptiness test matters because the first character is taken: an empty field would
    // otherwise replace the asset's currency with a null character.
    if (!q->FieldByName("CE_MON_CESSION").AsString().empty()) FMonnaieCession = q->FieldByName("CE_MON_CESSION").AsString()[0];
    EditMontant->setText(QString::fromStdString(TexteSortie(q->FieldByName("CE_CESSION").AsCurrency())));
    EditValeurVente->setText(QString::fromStdString(TexteSortie(q->FieldByName("CE_VAL_VENT").AsCurrency())));
    MaskEditDate->setText(q->FieldByName("CE_DATE").IsNull()
                              ? QString("00/00/0000")
                              : QString::fromStdString(KELFormater::Date(q->FieldByName("CE_DATE").AsDateTime())));
  }
  // The sum is asked for the asset alone, so the three quantities describe the asset as a whole:
  // with 10 held and 4 out, the form shows 10, 4 and 6. The remaining value set below is also
  // given CeNum, the disposal being edited.
  const Currency cedee = QuantiteCedee(ImNum);
  EditNumero->setText(QString::fromStdString(FImmo.ImNum));
  EditLibelle->setText(QString::fromStdString(FImmo.Lib));
  EditValeurEntree->setText(QString::fromStdString(TexteSortie(FImmo.Valeur)));
  EditDateImmo->setText(FImmo.Date > 0 ? QString::fromStdString(KELFormater::Date(FImmo.Date)) : QString());
  EditCompte->setText(QString::fromStdString(FImmo.Npci));
  EditMonnaie->setText(FImmo.Monnaie == 'F' ? "Francs" : "Euros");
  EditImmobilisee->setText(QString::fromStdString(TexteSortie(FImmo.Quantite) + " "));
  EditDejaSortie->setText(QString::fromStdString(TexteSortie(cedee) + " "));
  EditRestante->setText(QString::fromStdString(TexteSortie(FImmo.Quantite - cedee) + " "));
  // Called directly because toggled fires only on a change: when no type button moved during the
  // loading, nothing else would set the label.
  MettreAJourLibelle();
  EditRestantASortir->setText(QString::fromStdString(TexteSortie(ValeurRestanteApresCessions(ImNum, CeNum))));
  // For the same reason the button is recomputed here: textChanged stays silent when a field
  // receives the text it already had.
  ActiverOK();
}

// Reloads the form at each showing, then runs it modally. True means that the disposal has been
// stored, since mrOk is given after a successful Valider.
bool TFormModifCessions::Afficher(const std::string& ImNum, int32_t CeNum) {
  Preparer(ImNum, CeNum);
  return ExecuterModal(*this) == mrOk;
}

// Gathers the entry without judging it: a blank Code or TypeCession stands for "nothing chosen"
// and is left to ControlerSortie. The results of the two LireMontant calls are ignored, so the
// amounts must have been checked before, by ActiverOK for the amount and by Valider for the sale
// value.
TSaisieSortie TFormModifCessions::Saisie() const {
  TSaisieSortie s;
  s.CeNum = FCeNum;
  s.Code = RadioQuantite->isChecked() ? 'Q' : RadioValeur->isChecked() ? 'V' : RadioPourcentage->isChecked() ? 'P' : ' ';
  LireMontant(EditMontant->text(), s.Montant);
  LireMontant(EditValeurVente->text(), s.ValeurVente);
  s.Date = LireDate(MaskEditDate->text());
  s.MonnaieCession = FMonnaieCession;
  s.MonnaieVente = RadioFrancs->isChecked() ? 'F' : 'E';
  s.TypeCession = RadioRebut->isChecked() ? 'M' : RadioVente->isChecked() ? 'V' : ' ';
  s.AmortirAnneeSortie = CheckBoxAmortir->isChecked();
  return s;
}

// Works in three steps: the sale value must read, ControlerSortie must accept the entry, and then
// EnregistrerSortie stores it. False keeps the editor open with the focus on the field to correct.
bool TFormModifCessions::Valider() {
  // A sale value that does not read is refused, not stored as nothing.
  Currency vente;
  // Must come before Saisie, which would drop the failure. An empty sale value passes and counts
  // as zero.
  if (!LireMontant(EditValeurVente->text(), vente)) {
    KelMessageDlg::Afficher("Attention: montant incorrect !", mtWarning, mbOKSeul);
    EditValeurVente->setFocus();
    return false;
  }
  const TSaisieSortie s = Saisie();
  // The check works on the asset as Preparer read it, and receives QuestionMessage so that it can
  // put questions to the user. Its result is also handed to EnregistrerSortie, so the two calls
  // must share the same entry.
  const TControleSortie c = ControlerSortie(FImmo, s, QuestionMessage);
  if (!c.Accepte) {
    if (c.Focus == csDate) MaskEditDate->setFocus();
    if (c.Focus == csMontant) EditMontant->setFocus();
    // csType covers both groups of buttons: a blank code sends the focus to the type of disposal,
    // otherwise it goes to the choice between sale and scrapping.
    if (c.Focus == csType) (s.Code == ' ' ? RadioQuantite : RadioVente)->setFocus();
    return false;
  }
  EnregistrerSortie(FImmo, s, c);
  return true;
}

// ---- The list -------------------------------------------------------------------------------------------------------

TFormGestionCessions::TFormGestionCessions(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionCessions");
  setWindowTitle("Gestion des sorties");
  LabelImmo = new QLabel(this);
  LabelImmobilisee = new QLabel(this);
  LabelImmobilisee->setObjectName("LabelImmobilisee");
  LabelDejaSortie = new QLabel(this);
  LabelRestante = new QLabel(this);
  LabelMonnaie = new QLabel(this);
  // The seven columns must match, in number and order, the cells that Afficher builds.
  Grille = new QTableWidget(0, 7, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels(
      {"Date", QString::fromUtf8("Val. sortie"), "Mode", "Qte sortie", "Valeur de vente", "Mon.", "Type"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->verticalHeader()->hide();
  // Anywhere on the grid, its empty part included: an empty grid creates on a double click.
  Grille->viewport()->installEventFilter(new TDoubleClicGrille(Grille, [this] { Executer([this] { DoubleClic(); }); }));
  BitBtnPremier = Bouton(this, "BitBtnPremier", "|<");
  BitBtnPrecedent = Bouton(this, "BitBtnPrecedent", "<");
  BitBtnSuivant = Bouton(this, "BitBtnSuivant", ">");
  BitBtnDernier = Bouton(this, "BitBtnDernier", ">|");
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher ...");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  BitBtnCreer = Bouton(this, "BitBtnCreer", "C&réer ...");
  BitBtnModifier = Bouton(this, "BitBtnModifier", "&Modifier ...");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnPremier, &QPushButton::clicked, this, [this] { Executer([this] { Positionner(0); }); });
  // The index is unsigned, so the first position is tested before subtracting; 0 - 1 would wrap to
  // a huge value and jump to the last asset.
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Executer([this] { Positionner(FIndex > 0 ? FIndex - 1 : 0); }); });
  // Going past the end is harmless here, as Positionner brings the index back to the last asset.
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Executer([this] { Positionner(FIndex + 1); }); });
  // With an empty list the subtraction wraps round, but Positionner returns before using the
  // index.
  connect(BitBtnDernier, &QPushButton::clicked, this, [this] { Executer([this] { Positionner(FImmos.size() - 1); }); });
  connect(BitBtnCreer, &QPushButton::clicked, this, [this] { Executer([this] { Creer(); }); });
  connect(BitBtnModifier, &QPushButton::clicked, this, [this] { Executer([this] { Modifier(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // The answer is set before the closing work runs, so the window is allowed to close whatever
  // that work does. The bool parameter hides the method of the same name, hence the explicit this.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Fermer = true;
    Executer([this] { this->Fermer(); });
  };
  auto* quantites = new QFormLayout;
  quantites->addRow(QString::fromUtf8("Immobilisée"), LabelImmobilisee);
  quantites->addRow(QString::fromUtf8("Déjà sortie"), LabelDejaSortie);
  quantites->addRow("Restante", LabelRestante);
  auto* navigation = new QHBoxLayout;
  for (QPushButton* b : {BitBtnPremier, BitBtnPrecedent, BitBtnSuivant, BitBtnDernier, BitBtnChercher})
    navigation->addWidget(b);
  navigation->addStretch();
  navigation->addWidget(LabelMonnaie);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnCreer, BitBtnModifier, BitBtnSupprimer}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LabelImmo);
  principal->addLayout(navigation);
  principal->addLayout(quantites);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);
  resize(640, 420);
  ApresCreation();
}

TFormGestionCessions::~TFormGestionCessions() = default;

// Built at first need and then kept. The form is both a Qt child and held by the unique_ptr; the
// member is destroyed before the QWidget base, so the editor leaves its parent's children first
// and is not deleted twice.
TFormModifCessions& TFormGestionCessions::Editeur() {
  if (!FEditeur) FEditeur = std::make_unique<TFormModifCessions>(this);
  return *FEditeur;
}

// Reads the asset numbers in order and shows one asset: the one in FNumeroImmo, or the first when
// that is empty. Returns false when there is no asset, and throws when the requested number is not
// in the list. With A1, A2, A3 and "A3" requested, FIndex becomes 2.
bool TFormGestionCessions::Preparer() {
  FImmos.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM FROM IMMOBILISATIONS ORDER BY IM_NUM");
  for (q->First(); !q->Eof(); q->Next()) FImmos.push_back(q->FieldByName("IM_NUM").AsString());
  if (FImmos.empty()) return false;
  FIndex = 0;
  if (!FNumeroImmo.empty()) {
    size_t i = 0;
    while (i < FImmos.size() && FImmos[i] != FNumeroImmo) ++i;
    if (i == FImmos.size()) throw EGestion(Format("Erreur l'immobilisation \"%s\" n'existe pas !", FNumeroImmo));
    FIndex = i;
  }
  Afficher();
  return true;
}

// Loads the list behind a waiting window, then shows it modally. When there is no asset it offers
// to create one and returns false even if the user accepts: the list itself is not opened, so the
// caller has to call again.
bool TFormGestionCessions::AfficherFeuille() {
  bool prepare = false;
  TAttente attente;
  attente.SetTitre("Patientez...");
  // The flag is captured by reference and read after Executer returns, which is how the result of
  // Preparer comes out of the waiting window.
  attente.SurTraitement = [this, &prepare](TAttente*) { prepare = Preparer(); };
  attente.Executer();
  if (!prepare) {
    if (KelMessageDlg::Afficher("Aucune immobilisation n'est enregistrée !\r\nSouhaitez-vous en créer une ?",
                                mtInformation, mbYesNo) == mrYes &&
        FicheCreationImmo())
      FicheCreationImmo()(parentWidget());
    return false;
  }
  ExecuterModal(*this);
  return true;
}

// Replaces the launcher for every instance of the window; an empty function removes it.
void TFormGestionCessions::DefinirFicheCreationImmo(TFicheCreationImmo Fiche) { FicheCreationImmo() = std::move(Fiche); }

bool TFormGestionCessions::FicheCreationImmoPresente() { return static_cast<bool>(FicheCreationImmo()); }

// Any index is accepted and brought back to the last asset: with three assets, "next" from index 2
// asks for 3 and stays on 2. On an empty list nothing happens, which also protects the size() - 1
// below.
void TFormGestionCessions::Positionner(size_t Index) {
  if (FImmos.empty()) return;
  FIndex = std::min(Index, FImmos.size() - 1);
  Afficher();
}

// Copies the numbers and labels of the assets into a memory table, lets the user pick a row there,
// then finds the chosen number again in FImmos.
void TFormGestionCessions::Chercher() {
  if (FImmos.empty()) return;
  TMemTable immos;
  immos.FieldDefs().Add("IM_NUM", ftString, 16);
  immos.FieldDefs().Add("IM_LIB", ftString, 30);
  immos.Open();
  immos.FieldByName("IM_NUM").SetDisplayLabel("N° immobilisation");
  immos.FieldByName("IM_LIB").SetDisplayLabel("Libellé");
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM, IM_LIB FROM IMMOBILISATIONS ORDER BY IM_NUM");
  for (q->First(); !q->Eof(); q->Next()) {
    immos.Append();
    immos.FieldByName("IM_NUM").SetAsString(q->FieldByName("IM_NUM").AsString());
    immos.FieldByName("IM_LIB").SetAsString(q->FieldByName("IM_LIB").AsString());
    immos.Post();
  }
  // Starts the choice on the asset now shown.
  immos.Locate("IM_NUM", {Variant(FImmos[FIndex])}, {});
  // On a refusal the current asset stays. After a choice the table stands on the chosen row, which
  // is read just below.
  if (!ChoisirLigne(immos, "", {.NomChamp = "N° immobilisation", .PremierEnreg = false})) return;
  const auto it = std::find(FImmos.begin(), FImmos.end(), immos.FieldByName("IM_NUM").AsString());
  // The table was read just now but FImmos dates from Preparer, so an asset added in between can
  // be chosen without being found; the position then does not change.
  if (it != FImmos.end()) Positionner(static_cast<size_t>(it - FImmos.begin()));
}

// Reads the asset again at each call, so FIndex must point into a non-empty FImmos; the same holds
// for QteCedee.
Currency TFormGestionCessions::QteImmo() const { return LireImmoSortie(FImmos[FIndex]).Quantite; }
Currency TFormGestionCessions::QteCedee() const { return QuantiteCedee(FImmos[FIndex]); }

// Redraws the whole window from the database for the asset at FIndex, which must be valid. The
// actions call it after their work so that quantities and rows follow what was stored.
void TFormGestionCessions::Afficher() {
  const TImmoSortie immo = LireImmoSortie(FImmos[FIndex]);
  LabelImmo->setText(QString::fromStdString(immo.ImNum + " - " + immo.Lib));
  const Currency qte = immo.Quantite, cedee = QuantiteCedee(immo.ImNum);
  LabelImmobilisee->setText(QString::fromStdString(TexteSortie(qte) + " "));
  LabelDejaSortie->setText(QString::fromStdString(TexteSortie(cedee) + " "));
  LabelRestante->setText(QString::fromStdString(TexteSortie(qte - cedee) + " "));
  LabelMonnaie->setText(immo.Monnaie == 'F' ? "Francs" : "Euros");
  Grille->setRowCount(0);
  // FCeNums runs parallel to the grid's rows and must be emptied and filled together with them.
  FCeNums.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT CE_NUM, CE_DATE, CE_CESSION, CE_CODE, CE_DEJ_CED, CE_VAL_VENT, CE_MON_VAL_VENT, CE_TYPE_CESSION "
                   "FROM CESSION WHERE IM_NUM = :NUM ORDER BY CE_NUM", false);
  q->ParamByName("NUM").SetAsString(immo.ImNum);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    const Currency quantite = q->FieldByName("CE_DEJ_CED").AsCurrency();
    // Disposals with a zero quantity stay hidden until DoubleClic sets FToutesLignes.
    if (!FToutesLignes && quantite == Currency()) continue;
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    // A zero amount is shown as an empty cell.
    const auto montant = [](Currency C) { return C == Currency() ? std::string() : TexteSortie(C); };
    const std::string cellules[] = {
        q->FieldByName("CE_DATE").IsNull() ? std::string() : KELFormater::Date(q->FieldByName("CE_DATE").AsDateTime()),
        montant(q->FieldByName("CE_CESSION").AsCurrency()),
        LibelleModeSortie(Trim(q->FieldByName("CE_CODE").AsString())),
        montant(quantite),
        montant(q->FieldByName("CE_VAL_VENT").AsCurrency()),
        q->FieldByName("CE_MON_VAL_VENT").AsString(),
        LibelleTypeSortie(Trim(q->FieldByName("CE_TYPE_CESSION").AsString()))};
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cellules[c]));
      // The two amounts and the quantity are aligned to the right.
      if (c == 1 || c == 3 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(l, c, item);
    }
    // Reached only for the rows displayed, which keeps the indexes aligned: if disposals 5, 6 and
    // 7 exist and 6 is hidden, FCeNums holds 5 and 7, and row 1 gives 7.
    FCeNums.push_back(q->FieldByName("CE_NUM").AsInteger());
  }
  // Gives the grid a current row, on which CeNumCourant depends. After any refresh the first row
  // is therefore current again.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
}

// Returns the key of the current row's disposal, or -1 when no row is current.
int32_t TFormGestionCessions::CeNumCourant() const {
  const int l = Grille->currentRow();
  return l >= 0 && l < static_cast<int>(FCeNums.size()) ? FCeNums[l] : -1;
}

// The -1 asks the editor for a creation. The list is redrawn even after a cancel, as the editor's
// answer is not used.
void TFormGestionCessions::Creer() {
  if (!CreationSortiePossible(FImmos[FIndex])) return;
  Editeur().Afficher(FImmos[FIndex], -1);
  Afficher();
}

void TFormGestionCessions::Modifier() {
  if (Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Aucune sortie à modifier!", mtInformation, mbOKSeul);
    return;
  }
  Editeur().Afficher(FImmos[FIndex], CeNumCourant());
  Afficher();
}

void TFormGestionCessions::Supprimer() {
  if (Grille->rowCount() == 0) return;
  const TImmoSortie immo = LireImmoSortie(FImmos[FIndex]);
  // The rule is checked before the user is asked to confirm, so nobody confirms a deletion that
  // would then be refused.
  if (!SuppressionSortiePossible(immo)) return;
  if (KelMessageDlg::Afficher("Confirmez-vous la suppression de l'enregistrement ?", mtConfirmation, mbYesNo) != mrYes) return;
  SupprimerSortie(immo, CeNumCourant());
  Afficher();
}

// Edits the current disposal, or creates one when the grid shows no row. The number of rows is
// taken before the display widens, so hidden zero-quantity disposals do not count in this choice.
void TFormGestionCessions::DoubleClic() {
  if (Grille->rowCount() > 0)
    Modifier();
  else
    Creer();
  FToutesLignes = true;
  // Creer and Modifier have already redrawn the list, but with the former setting; this second
  // pass brings in the zero-quantity rows.
  Afficher();
}

void TFormGestionCessions::Fermer() {
  // Comes before the test on the list so that the purge also runs when no asset was loaded.
  PurgerSortiesIncompletes();
  if (FImmos.empty()) return;
  // Keeps the asset last shown, on which the next Preparer opens again, together with its account.
  FNumeroImmo = FImmos[FIndex];
  FNumeroNPCI = LireImmoSortie(FNumeroImmo).Npci;
}

}  // namespace kel
