// The form of one prepaid or accrued item (see F_AsChargeConstateAvanceSaisie.h).
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"

#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/prepaid/qt/OuvertureConstateAvance.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <vector>

#include "accounting/Analytique.h"
#include "accounting/ValeursRevision.h"
#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixDansLignes.h"
#include "vat/common/OutilsTVA.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/periodic/SaisieChargePeriodique.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"

namespace kel {

namespace {

// Program texts are UTF-8 in std::string, which fromStdString decodes; going through it keeps the
// accents of labels and titles.
QString QCca(const std::string& s) { return QString::fromStdString(s); }
// Shown in LabelDateTVA when there is no validity date. Enreg reads the date back from that label,
// and text that does not parse as a date becomes 0, so the blank mask and a date of 0 stand for
// each other.
constexpr const char* DateVide = "  /  /    ";

TEditMonnaie* Montant(QWidget* Parent, const char* Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Nom);
  e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  return e;
}

}  // namespace

// Builds the widgets and their connections only; no item is known until SetEnreg, so the titles
// set here are defaults that SetEnreg replaces with the mode's own. The Qt parents own the
// widgets.
TFormAsChargeConstateAvanceSaisie::TFormAsChargeConstateAvanceSaisie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChargeConstateAvanceSaisie");
  GroupBoxCompte = new QGroupBox("Compte 6 ou 7", this);
  EditCompte = new QLineEdit(GroupBoxCompte);
  EditCompte->setObjectName("EditCompte");
  LabelCompte = new QLabel(GroupBoxCompte);
  auto* lc = new QHBoxLayout(GroupBoxCompte);
  BtnChoixCompte = new QPushButton("...", GroupBoxCompte);
  BtnChoixCompte->setObjectName("BtnChoixCompte");
  lc->addWidget(EditCompte);
  lc->addWidget(LabelCompte, 1);
  lc->addWidget(BtnChoixCompte);
  // textChanged also fires when the program sets the text, so SetEnreg and ChoisirCompte only fill
  // EditCompte and the account's label follows. An empty account clears the label without a
  // lookup.
  connect(EditCompte, &QLineEdit::textChanged, this,
          [this](const QString& T) { LabelCompte->setText(T.isEmpty() ? QString() : QCca(LibelleCompte(T.toStdString()))); });
  GroupBoxRegul = new QGroupBox(QString::fromUtf8("Compte de charges constatées d'avances"), this);
  LabelCptRegul = new QLabel(GroupBoxRegul);
  LabelCptRegul->setObjectName("LabelCptRegul");
  LabelLibRegul = new QLabel(GroupBoxRegul);
  auto* lr = new QHBoxLayout(GroupBoxRegul);
  BtnChoixRegul = new QPushButton("...", GroupBoxRegul);
  BtnChoixRegul->setObjectName("BtnChoixRegul");
  lr->addWidget(LabelCptRegul);
  lr->addWidget(LabelLibRegul, 1);
  lr->addWidget(BtnChoixRegul);
  // In a dialog an auto-default button is clicked by Enter. Here Enter moves from edit to edit
  // (eventFilter), so the choosers must not answer it; the same goes for the VAT chooser, OK and
  // Annuler below.
  for (QPushButton* b : {BtnChoixCompte, BtnChoixRegul}) b->setAutoDefault(false);
  connect(BtnChoixCompte, &QPushButton::clicked, this, [this] { ChoisirCompte(); });
  connect(BtnChoixRegul, &QPushButton::clicked, this, [this] { ChoisirCompteRegul(); });
  auto* gLib = new QGroupBox(QString::fromUtf8("Libellé écriture"), this);
  EditLibelle = new QLineEdit(gLib);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setPlaceholderText(QString::fromUtf8("Libellé de l'écriture"));
  (new QVBoxLayout(gLib))->addWidget(EditLibelle);
  auto* gMt = new QGroupBox(QString::fromUtf8("Saisie des montants"), this);
  EditMontant = Montant(gMt, "EditMontant");
  EditPourcentage = Montant(gMt, "EditPourcentage");
  EditDividende = Montant(gMt, "EditDividende");
  EditDiviseur = Montant(gMt, "EditDiviseur");
  TitreMontantCalcule = new QLabel(gMt);
  LabelMontantCalcule = new TLabelMonnaie(gMt);
  LabelMontantCalcule->setObjectName("LabelMontantCalcule");
  TitreMontantNM1 = new QLabel(gMt);
  EditMontantNM1 = Montant(gMt, "EditMontantNM1");
  auto* lm = new QFormLayout(gMt);
  lm->addRow("Montant origine", EditMontant);
  lm->addRow("%", EditPourcentage);
  auto* prorata = new QHBoxLayout;
  prorata->addWidget(EditDividende);
  prorata->addWidget(new QLabel("/", gMt));
  prorata->addWidget(EditDiviseur);
  lm->addRow("Prorata", prorata);
  lm->addRow(TitreMontantCalcule, LabelMontantCalcule);
  lm->addRow(TitreMontantNM1, EditMontantNM1);
  GroupBoxTVA = new QGroupBox("TVA ", this);
  LabelCodeTVA = new QLabel(GroupBoxTVA);
  LabelCodeTVA->setObjectName("LabelCodeTVA");
  LabelDateTVA = new QLabel(DateVide, GroupBoxTVA);
  EditTauxTVA = Montant(GroupBoxTVA, "EditTauxTVA");
  auto* lt = new QFormLayout(GroupBoxTVA);
  lt->addRow("Code TVA", LabelCodeTVA);
  lt->addRow(QString::fromUtf8("Date validité TVA"), LabelDateTVA);
  BtnChoixTauxTVA = new QPushButton("...", GroupBoxTVA);
  BtnChoixTauxTVA->setObjectName("BtnChoixTauxTVA");
  BtnChoixTauxTVA->setAutoDefault(false);
  connect(BtnChoixTauxTVA, &QPushButton::clicked, this, [this] { ChoisirTauxTVA(); });
  LabelAideTVA = new QLabel("?", GroupBoxTVA);
  LabelAideTVA->setObjectName("LabelAideTVA");
  LabelAideTVA->setToolTip(QString::fromUtf8(
      "La sélection du taux/code de TVA est utilisée pour l'DAZ contrôle de TVA, sur l'écran de rapprochement, lors de la "
      "récupération des éléments de cet DAZ, sur la ligne \"Correction de fin d'exercice\" afin de permettre un classement "
      "sur le bon taux/code de TVA."));
  auto* taux = new QHBoxLayout;
  taux->addWidget(EditTauxTVA);
  taux->addWidget(BtnChoixTauxTVA);
  taux->addWidget(LabelAideTVA);
  lt->addRow("Taux TVA", taux);
  GroupBoxAna = new QGroupBox(QString::fromUtf8("Paramétrage Analytique"), this);
  FrameAna = new TFrameSaisieAnaOri(GroupBoxAna);
  (new QVBoxLayout(GroupBoxAna))->addWidget(FrameAna);
  BtnOK = new QPushButton("&OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  for (QPushButton* b : {BtnOK, BtnAnnuler}) b->setAutoDefault(false);
  // The window closes with mrOk only once Valider accepts the input; a refusal leaves it open with
  // everything typed still there.
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      if (Valider()) done(mrOk);
    });
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnOK);
  boutons->addWidget(BtnAnnuler);
  auto* l = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBoxCompte, GroupBoxRegul, gLib, gMt, GroupBoxTVA, GroupBoxAna}) l->addWidget(w);
  l->addLayout(boutons);
  // These edits share eventFilter, which handles Enter for all of them and recalculates when some
  // lose the focus. A new edit missing from this list would get neither.
  for (QWidget* w : std::initializer_list<QWidget*>{EditCompte, EditLibelle, EditMontant, EditPourcentage, EditDividende, EditDiviseur,
                                                   EditMontantNM1, EditTauxTVA})
    w->installEventFilter(this);
  ApresCreation();
}

int TFormAsChargeConstateAvanceSaisie::ShowModal() { return ExecuterModal(*this); }

// Keeps the whole item in FEnreg, then fills the widgets from it. FEnreg remains the base that
// Enreg overlays with the input, so this must run before the form is shown: showEvent reads the
// mode and code from it.
void TFormAsChargeConstateAvanceSaisie::SetEnreg(const TypeEnregChargeConstateAvance& Enreg) {
  FEnreg = Enreg;
  // A mode without texts gives a null pointer; the constructor's titles then stay and the VAT
  // fields are not filled.
  const TTextesConstateAvance* t = TextesConstateAvance(Enreg.Mode);
  setWindowTitle(QCca(TitreSaisieConstateAvance(Enreg)));
  if (t) {
    GroupBoxCompte->setTitle(QCca(t->TitreCompte));
    GroupBoxRegul->setTitle(QCca(t->TitreRegul));
    TitreMontantCalcule->setText(QCca(t->TitreMontant));
  }
  EditLibelle->setText(QCca(LibelleSaisieConstateAvance(Enreg)));
  EditCompte->setText(QCca(Enreg.Compte));
  LabelCptRegul->setText(QCca(Enreg.CptRegul));
  LabelLibRegul->setText(Enreg.CptRegul.empty() ? QString() : QCca(LibelleCompte(Enreg.CptRegul)));
  EditMontant->SetMontant(Enreg.Montant);
  EditPourcentage->SetMontant(Enreg.Pourcentage);
  EditDividende->SetMontant(Enreg.Prorata.Dividende);
  EditDiviseur->SetMontant(Enreg.Prorata.Diviseur);
  // The label is display only; the computed amount that counts is the one in FEnreg.
  LabelMontantCalcule->SetMontant(Enreg.MontantConstateAvance);
  EditMontantNM1->SetMontant(Enreg.MontantConstateAvanceNM1);
  const bool tva = t && t->AvecTVA;
  if (tva) {
    LabelCodeTVA->setText(QCca(Enreg.CodeTVA));
    EditTauxTVA->SetMontant(Enreg.TauxTVA);
    LabelDateTVA->setText(Enreg.DateTVAValid > 0 ? QCca(DateToStr(Enreg.DateTVAValid)) : QString(DateVide));
  }
  FrameAna->Afficher(Enreg.SecN1, Enreg.SecN2, Enreg.SecN3, Enreg.CrCode);
}

// Rebuilds the item from the widgets on top of a copy of FEnreg, so what the form does not edit,
// such as the mode and the code, comes back unchanged. It changes nothing in the form and can be
// called at any time, also after the window has closed.
TypeEnregChargeConstateAvance TFormAsChargeConstateAvanceSaisie::Enreg() {
  TypeEnregChargeConstateAvance e = FEnreg;
  e.Compte = Trim(EditCompte->text().toStdString());
  e.CptRegul = LabelCptRegul->text().toStdString();
  e.LibelleEcriture = EditLibelle->text().toStdString();
  // Amounts are rounded as money, the percentage to two decimals: 33.333 typed is returned as
  // 33.33.
  e.Montant = KELFormater::ArrondiMonnetaire(EditMontant->MontantEnCoursSaisie());
  e.Pourcentage = KELFormater::ArrondiDecimal(EditPourcentage->MontantEnCoursSaisie(), 2);
  e.Prorata = {KELFormater::ArrondiMonnetaire(EditDividende->MontantEnCoursSaisie()),
               KELFormater::ArrondiMonnetaire(EditDiviseur->MontantEnCoursSaisie())};
  // Taken from FEnreg and not from a widget. Calculer, QuitterDiviseur and Valider must therefore
  // write their result to FEnreg, or the next call here would return the old amount.
  e.MontantConstateAvance = KELFormater::ArrondiMonnetaire(FEnreg.MontantConstateAvance);
  e.MontantConstateAvanceNM1 = KELFormater::ArrondiMonnetaire(EditMontantNM1->MontantEnCoursSaisie());
  // An item whose base amount is zero is returned with Cocher false, any other with true, whatever
  // the flag was on opening.
  e.Cocher = e.Montant != Currency();
  e.Generer = false;
  e.SecN1 = FrameAna->FSecN1;
  e.SecN2 = FrameAna->FSecN2;
  e.SecN3 = FrameAna->FSecN3;
  e.CrCode = FrameAna->FCrCode;
  // For a mode without VAT the three VAT fields keep the values the item arrived with, since the
  // hidden widgets were never filled from it.
  const TTextesConstateAvance* t = TextesConstateAvance(FEnreg.Mode);
  if (t && t->AvecTVA) {
    e.CodeTVA = LabelCodeTVA->text().toStdString();
    e.TauxTVA = EditTauxTVA->MontantEnCoursSaisie();
    TDateTime d = 0;
    e.DateTVAValid = TryStrToDate(LabelDateTVA->text().toStdString(), d) ? d : 0;
  }
  return e;
}

// Sets what depends on the item and the dossier, hence at display time and not in the constructor.
// With code 0 or -1 the account is open and takes the focus; with code 12, for example, the
// account, its chooser and the base amount are locked and typing starts at the percentage.
void TFormAsChargeConstateAvanceSaisie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  const bool libre = FEnreg.LeCode == 0 || FEnreg.LeCode == -1;
  EditCompte->setEnabled(libre);
  BtnChoixCompte->setEnabled(libre);
  EditMontant->SetEnabled(FEnreg.LeCode < 1);
  (libre ? static_cast<QWidget*>(EditCompte) : EditPourcentage)->setFocus();
  const bool nm1 = !RevisionApresFinExercice();
  TitreMontantNM1->setVisible(nm1);
  EditMontantNM1->setVisible(nm1);
  // The title carries the previous exercise's end date. When none is known (0), it is taken as
  // twelve months before the current end: 31/12/2024 gives 31/12/2023.
  TitreMontantNM1->setText(
      QCca("Mt. " + DateToStr(FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : IncMonth(FinExercice(), -12))));
  const TTextesConstateAvance* t = TextesConstateAvance(FEnreg.Mode);
  GroupBoxTVA->setVisible(t && t->AvecTVA);
  GroupBoxAna->setVisible(GestionAnalytiqueActive());
  if (AjoutEnregistrement) EditTauxTVA->SetMontant(Currency());
  // An item with neither VAT code nor rate is handled like an addition: the flag must be set
  // before Calculer, which proposes the account's VAT only when it is on. The flag then stays on
  // for later calculations.
  if (FEnreg.CodeTVA.empty() && FEnreg.TauxTVA == Currency() && !AjoutEnregistrement) {
    AjoutEnregistrement = true;
    Calculer();
  }
}

// Each filter entry is a range written "first;last", from the root to the end of that root.
// Cancelling the chart leaves the account as it was.
void TFormAsChargeConstateAvanceSaisie::ChoisirCompte() {
  // The mode's class, and for the accrued modes the other class as well.
  std::vector<std::string> filtre;
  const std::string racine(1, RacineCompteConstateAvance(FEnreg.Mode));
  filtre.push_back(racine + ";" + CompteFinRacine(racine));
  if (FEnreg.Mode == tcaChargeAPayer) filtre.push_back("7;" + CompteFinRacine("7"));
  if (FEnreg.Mode == tcaProduitRecevoir) filtre.push_back("6;" + CompteFinRacine("6"));
  std::string code, libelle;
  if (!AfficherPlanComptable(Trim(EditCompte->text().toStdString()), filtre, code, libelle)) return;
  EditCompte->setText(QCca(code));
}

void TFormAsChargeConstateAvanceSaisie::ChoisirCompteRegul() {
  const TModeConstateAvance* m = ModeConstateAvance(FEnreg.Mode);
  if (m == nullptr) return;
  std::vector<std::string> filtre;
  // Only the two accrued modes have a matching third-party type; the others pass tcpAucun.
  const TTypeChargePeriodique tiers = FEnreg.Mode == tcaChargeAPayer      ? tcpChargeAPayer
                                      : FEnreg.Mode == tcaProduitRecevoir ? tcpProduitRecevoir
                                                                          : tcpAucun;
  for (const std::string& r : FiltreComptesTiers(tiers)) filtre.push_back(r + ";" + CompteFinRacine(r));
  // The mode's own regularisation account, read from the dossier's parameters in the column the
  // mode names, is added as the last range.
  const std::string defaut = Trim(LireValeurDossierTexte("CHARGE_PARAM_COMPTE", m->ColonneRegul, nullptr,
                                                        TFiltreCabinet{"CPC_UTIL_NPC", DossierSousNPC(), true}));
  filtre.push_back(defaut + ";" + CompteFinRacine(defaut));
  std::string code, libelle;
  if (!AfficherPlanComptable(LabelCptRegul->text().toStdString(), filtre, code, libelle)) return;
  // A QLabel has no change signal to follow, so account and label are set together here, unlike
  // EditCompte.
  LabelCptRegul->setText(QCca(code));
  LabelLibRegul->setText(QCca(libelle));
}

// Replaces code, rate and date with those of the account typed, the rate being the one at the
// revision date. An account without a VAT code, or not found, empties all three; a code whose rate
// cannot be read stays shown with a zero rate and no date.
void TFormAsChargeConstateAvanceSaisie::ProposerTVACompte() {
  const TTextesConstateAvance* t = TextesConstateAvance(FEnreg.Mode);
  if (!t || !t->AvecTVA) return;
  std::string code;
  {
    // The inner block releases this query before the rate is looked up. An unknown account returns
    // no row and leaves the code empty.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Trim(EditCompte->text().toStdString())));
    if (!q->Eof()) code = Trim(q->FieldByName("TVA_CODE").AsString());
  }
  Currency taux;
  TDateTime date = 0;
  if (!code.empty() && LireTauxTVA(code, taux, DateRevision())) date = DateValiditeTVA(code, taux, DateRevision());
  else taux = Currency();
  EditTauxTVA->SetMontant(taux);
  LabelCodeTVA->setText(QCca(code));
  LabelDateTVA->setText(date > 0 ? QCca(DateToStr(date)) : QString(DateVide));
}

// Copies the rates into a memory table for the generic row chooser, then returns from the chosen
// row to the full entry, which also holds the validity date that the table does not show.
void TFormAsChargeConstateAvanceSaisie::ChoisirTauxTVA() {
  const std::vector<TTauxTVAConstateAvance> taux = TauxTVAConstateAvance();
  if (taux.empty()) {
    KelMessageDlg::Afficher("Pour utiliser cette option vous devez paramètrer des taux de TVA dans l'assistant de TVA.", mtInformation,
                            mbOKSeul);
    return;
  }
  TMemTable table;
  table.FieldDefs().Add("TVA_TAUX", ftFloat);
  table.FieldDefs().Add("TVA_LIB", ftString, 50);
  table.FieldDefs().Add("TVA_CODE", ftString, 16);
  table.FieldDefs().Add("RANG", ftInteger);
  table.Open();
  table.FieldByName("TVA_TAUX").SetDisplayLabel("Taux");
  table.FieldByName("TVA_LIB").SetDisplayLabel("Libellé");
  table.FieldByName("TVA_CODE").SetDisplayLabel("Code TVA");
  // RANG is the index in the vector, hidden from the user. It identifies the choice whatever the
  // row's position, and whether or not two rows have the same rate.
  table.FieldByName("RANG").SetVisible(false);
  for (size_t i = 0; i < taux.size(); ++i) {
    table.Append();
    table.FieldByName("TVA_TAUX").SetAsFloat(taux[i].Taux.EnDouble());
    table.FieldByName("TVA_LIB").SetAsString(taux[i].Libelle);
    table.FieldByName("TVA_CODE").SetAsString(taux[i].Code);
    table.FieldByName("RANG").SetAsInteger(static_cast<int32_t>(i));
    table.Post();
  }
  table.First();
  if (!ChoisirDansLignes(table, "Sélection", "Taux", "TVA_TAUX")) return;
  const TTauxTVAConstateAvance& t = taux.at(static_cast<size_t>(table.FieldByName("RANG").AsInteger()));
  LabelCodeTVA->setText(QCca(t.Code));
  LabelDateTVA->setText(t.DateValidite > 0 ? QCca(DateToStr(t.DateValidite)) : QString(DateVide));
  EditTauxTVA->SetMontant(t.Taux);
}

// Called when the rate edit loses the focus; relies on FTauxEntree, recorded when it gained it. If
// two codes share the rate 20 and the second was picked in the list, tabbing through the edit
// keeps the second, where a search by value would bring back the first.
void TFormAsChargeConstateAvanceSaisie::QuitterTauxTVA() {
  // A rate only passed over keeps its code: the item's own code is not replaced by another of the same rate.
  if (EditTauxTVA->MontantEnCoursSaisie() == FTauxEntree) return;
  // Emptied before the search, so that a rate matching no row is not left with the code and date
  // of the former one.
  LabelCodeTVA->clear();
  LabelDateTVA->setText(DateVide);
  const TTextesConstateAvance* t = TextesConstateAvance(FEnreg.Mode);
  if (!t || !t->AvecTVA) return;
  if (const std::optional<TTauxTVAConstateAvance> taux = TauxTVADeValeur(EditTauxTVA->MontantEnCoursSaisie())) {
    LabelCodeTVA->setText(QCca(taux->Code));
    LabelDateTVA->setText(taux->DateValidite > 0 ? QCca(DateToStr(taux->DateValidite)) : QString(DateVide));
  }
}

// Works on a copy from Enreg, then stores the amount in FEnreg and shows it. The prorata edits are
// rewritten because the calculation may change them; the percentage is an input here and is left
// alone.
void TFormAsChargeConstateAvanceSaisie::Calculer() {
  TypeEnregChargeConstateAvance e = Enreg();
  CalculerSaisieConstateAvance(e);
  FEnreg.MontantConstateAvance = e.MontantConstateAvance;
  EditDividende->SetMontant(e.Prorata.Dividende);
  EditDiviseur->SetMontant(e.Prorata.Diviseur);
  LabelMontantCalcule->SetMontant(e.MontantConstateAvance);
  if (AjoutEnregistrement) ProposerTVACompte();
}

// The reverse of Calculer: the prorata is the input and the percentage is rewritten from it.
// Leaving the dividend triggers nothing, so a new prorata is taken into account when the divisor
// is left.
void TFormAsChargeConstateAvanceSaisie::QuitterDiviseur() {
  TypeEnregChargeConstateAvance e = Enreg();
  ChangerDiviseurConstateAvance(e);
  FEnreg.MontantConstateAvance = e.MontantConstateAvance;
  EditPourcentage->SetMontant(e.Pourcentage);
  LabelMontantCalcule->SetMontant(e.MontantConstateAvance);
}

// The analytic setting is checked first, and only when the dossier uses it. The item's own check
// follows; an empty Champ means accepted, otherwise the message is shown and the focus goes to the
// named edit, the percentage for any name other than "Compte" and "Montant".
bool TFormAsChargeConstateAvanceSaisie::Valider() {
  if (GestionAnalytiqueActive() && !FrameAna->VerifierSaisieAna()) return false;
  TypeEnregChargeConstateAvance e = Enreg();
  const TControleConstateAvance c = ControlerSaisieConstateAvance(e);
  if (!c.Champ.empty()) {
    KelMessageDlg::Afficher(c.Message, mtWarning, mbOKSeul);
    (c.Champ == "Compte" ? static_cast<QWidget*>(EditCompte) : c.Champ == "Montant" ? EditMontant : EditPourcentage)->setFocus();
    return false;
  }
  // The amount held after the check goes back to FEnreg, because CreerAffectModifChargeConstAvance
  // calls Enreg again once the window is closed and that is where Enreg takes it.
  FEnreg.MontantConstateAvance = e.MontantConstateAvance;
  return true;
}

// The next edit that can be typed in, the choosers and labels passed over.
void TFormAsChargeConstateAvanceSaisie::EditionSuivante(QWidget* Depuis) {
  // Qt's focus chain is a ring, so the walk ends on returning to the starting edit; if no other
  // edit qualifies, the focus stays put. Edits locked or hidden by showEvent are skipped.
  for (QWidget* w = Depuis->nextInFocusChain(); w != nullptr && w != Depuis; w = w->nextInFocusChain()) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (e != nullptr && !e->isReadOnly() && e->isEnabled() && e->isVisibleTo(this) && (e->focusPolicy() & Qt::TabFocus)) {
      e->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool TFormAsChargeConstateAvanceSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  // Returning true swallows the key. In an empty account a printable key other than the mode's
  // digit is dropped, while Tab or Enter, not being printable, pass this test. An account of the
  // other class, allowed for the accrued modes, is thus reached through the chooser.
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // While the account is empty only the mode's class digit may start it.
    if (Objet == EditCompte && EditCompte->text().isEmpty() && !k->text().isEmpty() && k->text()[0].isPrint() &&
        k->text()[0] != QChar(RacineCompteConstateAvance(FEnreg.Mode)))
      return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The previous exercise's amount ends the Enter path: the next stop is OK, without passing
      // through the VAT and analytic fields.
      if (Objet == EditMontantNM1) BtnOK->setFocus();
      else EditionSuivante(static_cast<QWidget*>(Objet));
      return true;
    }
  } else if (Event->type() == QEvent::FocusIn) {
    // Reference value for QuitterTauxTVA, which does nothing when the rate is the same on leaving.
    if (Objet == EditTauxTVA) FTauxEntree = EditTauxTVA->MontantEnCoursSaisie();
  } else if (Event->type() == QEvent::FocusOut) {
    // Qt also sends FocusOut when the window is deactivated, so these handlers can run several
    // times without any typing and must bear being repeated.
    if (Objet == EditMontant || Objet == EditPourcentage || Objet == EditMontantNM1) Calculer();
    else if (Objet == EditDiviseur) QuitterDiviseur();
    else if (Objet == EditTauxTVA) QuitterTauxTVA();
  }
  // Focus events are passed on after the handling above; swallowing them would keep the edit from
  // updating its own focus state.
  return TFicheBDD::eventFilter(Objet, Event);
}

// Runs the whole cycle for one item: display, storage, then the offer to generate the entry. The
// computed amount passed in is ignored and recalculated from the base amount and the percentage.
bool TFormAsChargeConstateAvanceSaisie::CreerAffectModifChargeConstAvance(const TypeEnregChargeConstateAvance& Charge) {
  TypeEnregChargeConstateAvance c = Charge;
  c.MontantConstateAvance = CalculerPourcentage(c.Montant, c.Pourcentage);
  SetEnreg(c);
  if (ShowModal() != mrOk) return false;
  const TypeEnregChargeConstateAvance e = Enreg();
  // Stored before the question, so the item is kept when the user declines the entry, and the
  // result is still true. A mode without a description gets no question.
  EnregistrerLigne(e);
  const TModeConstateAvance* m = ModeConstateAvance(e.Mode);
  if (m && KelMessageDlg::Afficher(Format("Voulez-vous générer l'écriture de l'DAZ : %s ?", m->TitrePhrase), mtConfirmation,
                                   mbYesNo) == mrYes)
    GenererEcritureConstateAvance(e.Mode, false, false, false);
  return true;
}

void SaisirChargeConstateeAvance(const TypeEnregChargeConstateAvance& Charge) {
  if (Charge.Mode == tcaIndefinie) return;
  // Each call builds its own form, so no input or flag carries over from one item to the next. The
  // lambda captures nothing and can be handed to the choice form as a callback.
  const auto saisir = [](const TypeEnregChargeConstateAvance& C) {
    TFormAsChargeConstateAvanceSaisie f;
    return f.CreerAffectModifChargeConstAvance(C);
  };
  // -1 marks an item not yet recorded. If charges are waiting for its account, the choice form
  // takes over and opens the item form itself through SaisirChargeCCA; the return then prevents a
  // second one. With none waiting, the item form opens directly.
  if (Charge.NumeroEnreg == -1) {
    const std::vector<TChoixCharge> choix = ChargesAChoisir(tcConstateAvance, Charge.Compte);
    if (!choix.empty()) {
      TFormAsChoixCharge f;
      f.ChargeCCAEnCours = Charge;
      f.SaisirChargeCCA = saisir;
      f.AfficherFeuille(choix, tcConstateAvance);
      return;
    }
  }
  saisir(Charge);
}

// Builds the item from the entry line's identifiers, then follows the usual path. The cast does
// not check Mode, so the caller must pass the integer of a TTypeConstateAvance value.
void SaisirChargeConstateeAvanceDeLigne(int Mode, int32_t NumeroEnreg, int32_t LeCode, const std::string& EcrGed) {
  SaisirChargeConstateeAvance(EnregChargeDeLigne(static_cast<TTypeConstateAvance>(Mode), NumeroEnreg, LeCode, EcrGed));
}

}  // namespace kel
