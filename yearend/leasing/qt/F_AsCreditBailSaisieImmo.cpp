/*
 * Fills a form for one leased asset, from its stored row in IMMOBILISATIONS or, when none is
 * found, from the contract, and hands what is typed to the leasing rules. Preparer chooses between
 * the two and leaves EditNumero enabled only for a new asset, a state that AfficherFeuille and
 * Valider read afterwards. Saisie turns the widgets into one TSaisieImmoCreditBail, which
 * CalculerTaux and Valider both pass to the same check before they compute or write. Valider does
 * not close the window itself: it returns true and the OK button's handler calls done.
 */
#include "yearend/leasing/qt/F_AsCreditBailSaisieImmo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

#include "assets/engine/TauxAmortissement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "accounting/qt/F_Compte.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

namespace {

QString QImmo(const std::string& S) { return QString::fromStdString(S); }
std::string Texte(const QLineEdit* E) { return E->text().toStdString(); }
std::string MontantImmo(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }
// The letters stand in the order of ComboBoxMode's items, and the index links the two: item 1,
// "Dégressif", is 'D'. Preparer searches this array to select an item, while Saisie and
// AfficherSuramortissement index it, so both lists must change together.
constexpr char Modes[] = {'L', 'D', 'M', 'N'};

}  // namespace

QLineEdit* EditCreditBail(QWidget* Parent, const char* Nom, int Longueur) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  if (Longueur > 0) e->setMaxLength(Longueur);
  return e;
}

// Works on a copy of the text, so the field itself is not rewritten: "1 234.5" becomes "1234,5"
// before the conversion. Since unreadable text also gives 0, a caller cannot tell it from a typed
// zero.
Currency LireMontantCreditBail(const QLineEdit* E) {
  std::string t;
  for (char c : Texte(E))
    if (c != ' ') t += c == '.' ? ',' : c;
  Currency m;
  return TryStrToCurr(t, m) ? m : Currency();
}

TFormAsCreditBailSaisieImmo::TFormAsCreditBailSaisieImmo(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsCreditBailSaisieImmo");
  setWindowTitle("Immobilisation");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  const auto edit = [this](const char* Nom, int Longueur) { return EditCreditBail(this, Nom, Longueur); };
  EditNumero = edit("EditNumero", 6);
  EditDesignation = edit("EditDesignation", 30);
  // The number is proposed: Tab passes it by.
  EditNumero->setFocusPolicy(Qt::ClickFocus);
  EditDate = edit("EditDate", 10);
  // The mask keeps the two slashes in the text even when nothing is typed, so an empty date reads
  // as "//" and not as an empty string. Code that needs the date therefore has to try to parse it.
  EditDate->setInputMask("99/99/0000; ");
  EditFournisseur = edit("EditFournisseur", 30);
  EditCompte = edit("EditCompte", 13);
  const auto montant = [this](const char* Nom) {
    auto* e = new TEditMonnaie(this);
    e->setObjectName(Nom);
    e->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
    e->SetMontant(Currency());
    return e;
  };
  EditValeur = montant("EditValeur");
  EditAnnee = edit("EditAnnee", 3);
  EditMois = edit("EditMois", 3);
  // Each validator has its edit as parent and is deleted with it. An empty field is only an
  // intermediate state for QIntValidator, so editingFinished is not emitted for it and leaving
  // EditMois empty does not start CalculerTaux.
  for (QLineEdit* e : {EditAnnee, EditMois}) e->setValidator(new QIntValidator(0, 999, e));
  EditCoefficient = edit("EditCoefficient", 0);
  EditTaux = edit("EditTaux", 0);
  // Figures and one decimal comma or point: a letter is filtered by the key, so it never reaches the asset as 0.
  for (QLineEdit* e : {EditCoefficient, EditTaux})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]*([,.][0-9]*)?"), e));
  EditAmortissements = montant("EditAmortissements");
  EditAmortAnterieur = montant("EditAmortAnterieur");
  BitBtnChoixCompte = new QPushButton("...", this);
  BitBtnChoixCompte->setObjectName("BitBtnChoixCompte");
  BitBtnChoixCompte->setMaximumWidth(30);
  BitBtnChoixCompte->setAutoDefault(false);
  connect(BitBtnChoixCompte, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCompte(); }); });
  LabelCompte = new QLabel(QString::fromUtf8("Intitulé du compte"), this);
  // textChanged also fires on setText, so the account's label follows the values put in by
  // Preparer and ChoisirCompte as well as the typing. LabelCompte has to exist before this
  // connection.
  connect(EditCompte, &QLineEdit::textChanged, this,
          [this](const QString& T) { LabelCompte->setText(QImmo(LibelleCompte(T.toStdString()))); });
  connect(EditNumero, &QLineEdit::editingFinished, this, [this] { EditNumero->setText(EditNumero->text().trimmed()); });
  ComboBoxMode = new QComboBox(this);
  ComboBoxMode->setObjectName("ComboBoxMode");
  ComboBoxMode->addItems({QString::fromUtf8("Linéaire"), QString::fromUtf8("Dégressif"), "Manuel", "Non amortissable"});
  // Connected after addItems on purpose: filling an empty combo moves its index to 0, and the
  // signal would then run AfficherSuramortissement before GroupBoxSuramortissement and
  // CheckBoxEligible are created.
  connect(ComboBoxMode, &QComboBox::currentIndexChanged, this, [this] { AfficherSuramortissement(); });
  connect(EditDate, &QLineEdit::editingFinished, this, [this] { AfficherSuramortissement(); });
  connect(EditMois, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { CalculerTaux(); }); });
  CheckBoxTaxePro = new QCheckBox("Soumis à taxe professionnelle", this);
  // Hidden, yet still a carrier: Preparer sets it from the asset or the contract and Saisie reads
  // it back, so the value survives a save without being shown.
  CheckBoxTaxePro->setVisible(false);
  GroupBoxSuramortissement = new QGroupBox("Suramortissement 40 %  ", this);
  GroupBoxSuramortissement->setObjectName("GroupBoxSuramortissement");
  CheckBoxEligible = new QCheckBox(QString::fromUtf8("Immobilisation éligible"), GroupBoxSuramortissement);
  auto* ls = new QFormLayout(GroupBoxSuramortissement);
  ls->addRow(CheckBoxEligible);
  // Adding the edit to this layout makes the group box its parent, so it appears and disappears
  // with the group although it was created on the window.
  ls->addRow(QString::fromUtf8("Amortissement antérieur"), EditAmortAnterieur);
  auto* aide = new QLabel("?", GroupBoxSuramortissement);
  aide->setObjectName("LabelAideSuramortissement");
  aide->setToolTip(QString::fromUtf8(
      "Sont éligibles au suramortissement de 40 % les biens acquis entre le 15/04/2015 et le 14/04/2017 qui relèvent de "
      "l'amortissement dégressif : matériels et outillages industriels, matériels de manutention, installations de "
      "traitement des eaux et de l'air, installations productrices de vapeur, de chaleur ou d'énergie, matériels "
      "informatiques affectés à des opérations industrielles, matériels et installations de recherche."));
  ls->addRow(aide);
  CheckBoxVehicule = new QCheckBox(QString::fromUtf8("Véhicule"), this);
  CheckBoxVehicule->setToolTip(QString::fromUtf8("Véhicule associé à l'immobilisation"));
  CheckBoxSoumisTVS = new QCheckBox(QString::fromUtf8("Soumis à TVS"), this);
  // Both boxes are display only. Their state comes from the vehicle's record or the stored asset,
  // and Saisie still reads the TVS one.
  for (QCheckBox* c : {CheckBoxVehicule, CheckBoxSoumisTVS}) c->setEnabled(false);
  auto* vehicule = new QFormLayout;
  // The titles, LabelsVehicule and the values gathered in AfficherVehicule share one order and are
  // matched by index, so the three must stay aligned at seven entries.
  const char* const titres[] = {"Numéro d'immatriculation :", "Date d'immatriculation :", "Marque :", "Genre :",
                                "Type de carrosserie :", "Puissance administrative :",
                                "Date de première mise en circulation :"};
  vehicule->addRow(CheckBoxVehicule, CheckBoxSoumisTVS);
  for (size_t i = 0; i < LabelsVehicule.size(); ++i) {
    LabelsVehicule[i] = new QLabel(this);
    vehicule->addRow(QString::fromUtf8(titres[i]), LabelsVehicule[i]);
  }
  BitBtnTx = new QPushButton("Tx", this);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  // A push button in a QDialog is auto-default unless told otherwise, and Enter typed in a field
  // could then press it.
  for (QPushButton* b : {BitBtnTx, BitBtnOK, BitBtnAnnuler}) b->setAutoDefault(false);
  connect(BitBtnTx, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { CalculerTaux(); }); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      // done is reached only on true, so a refused check or a taken number leaves the window open
      // with its entries.
      if (Valider()) done(mrOk);
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* f = new QFormLayout;
  f->addRow(QString::fromUtf8("Numéro"), EditNumero);
  f->addRow(QString::fromUtf8("Désignation"), EditDesignation);
  f->addRow("Date", EditDate);
  f->addRow("Fournisseur", EditFournisseur);
  auto* compte = new QHBoxLayout;
  compte->addWidget(EditCompte);
  compte->addWidget(BitBtnChoixCompte);
  compte->addWidget(LabelCompte, 1);
  f->addRow("Compte d'immobilisation", compte);
  f->addRow("Valeur", EditValeur);
  f->addRow("Mode de calcul", ComboBoxMode);
  auto* duree = new QHBoxLayout;
  duree->addWidget(new QLabel(QString::fromUtf8("Année"), this));
  duree->addWidget(EditAnnee);
  duree->addWidget(new QLabel("Mois", this));
  duree->addWidget(EditMois);
  f->addRow(QString::fromUtf8("Durée"), duree);
  f->addRow("Coefficient", EditCoefficient);
  auto* taux = new QHBoxLayout;
  taux->addWidget(EditTaux);
  taux->addWidget(BitBtnTx);
  f->addRow("Taux", taux);
  f->addRow(QString::fromUtf8("Amortissements pratiqués"), EditAmortissements);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(f);
  principal->addWidget(CheckBoxTaxePro);
  principal->addWidget(GroupBoxSuramortissement);
  principal->addLayout(vehicule);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormAsCreditBailSaisieImmo::Preparer(const std::string& NumCreditBail, int32_t NumBien) {
  FCreditBail.SetNumeroCreditBail(NumCreditBail);
  FNumBien = NumBien;
  const TCreditBail& c = FCreditBail;
  // The second asset is used only when the contract is flagged as having two; otherwise even
  // NumBien 2 shows the number and amount of the first.
  const bool second = c.Cb_Deux_Biens && NumBien == 2;
  const std::string numero = second ? c.NumImmoDeuxiemeBien() : c.NumImmoPremierBien();
  EditNumero->setText(QImmo(numero));
  std::unique_ptr<TKELQuery> q;
  if (!Trim(numero).empty())
    q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT * FROM IMMOBILISATIONS WHERE IM_NUM = " +
                                              KELValSQLJet::Instance().Texte(Trim(numero)));
  // A null query means the contract holds no asset number yet; an empty one means the number it
  // holds has no row in the register. Both lead to the proposal branch, where a newly proposed
  // number replaces the one shown above.
  if (q && !q->Eof()) {
    // A stored asset: its values, its number kept.
    EditNumero->setEnabled(false);
    const auto champ = [&q](const char* Nom) -> const TField& { return q->FieldByName(Nom); };
    EditDesignation->setText(QImmo(champ("IM_LIB").AsString()));
    EditDate->setText(QImmo(champ("IM_DATE").IsNull() ? std::string() : DateToStr(champ("IM_DATE").AsDateTime())));
    EditFournisseur->setText(QImmo(champ("IM_FOUR").AsString()));
    EditValeur->SetMontant(champ("IM_VAL_OR").AsCurrency());
    EditCompte->setText(QImmo(champ("IM_NPCI").AsString()));
    const std::string mode = champ("IM_ECO_MODE").AsString();
    // An empty or unknown mode letter leaves index 0, "Linéaire"; a stored 'M' gives index 2,
    // "Manuel".
    int index = 0;
    for (int i = 0; i < 4; ++i)
      if (!mode.empty() && mode[0] == Modes[i]) index = i;
    // A change of index runs AfficherSuramortissement at once, and that may untick
    // CheckBoxEligible. The date is therefore filled in before this line and the stored tick after
    // it, so that the tick is not lost to a passing state.
    ComboBoxMode->setCurrentIndex(index);
    int32_t annees = 0, mois = 0;
    KELFormater::ConvertirDureeEnAnneeMois(champ("IM_ECO_DUR").AsFloat(), annees, mois);
    EditAnnee->setText(QString::number(annees));
    EditMois->setText(QString::number(mois));
    EditCoefficient->setText(QImmo(MontantImmo(champ("IM_ECO_COEFF").AsCurrency())));
    EditTaux->setText(QImmo(MontantImmo(champ("IM_ECO_TAUX").AsCurrency())));
    CheckBoxTaxePro->setChecked(champ("IM_CODETP").AsBoolean());
    EditAmortissements->SetMontant(champ("IM_ECO_AMPRA").AsCurrency());
    EditAmortAnterieur->SetMontant(champ("IM_AMPRA_SURAMORT_40PCT").AsCurrency());
    CheckBoxEligible->setChecked(champ("IM_SURAMORT_40PCT").AsBoolean());
    FVehAmortExce = champ("IM_VEH_EXCE").AsString();
    AfficherVehicule(champ("TVTS_CODE").IsNull() ? 0 : champ("TVTS_CODE").AsInteger());
    // Must follow AfficherVehicule, which sets this box from the vehicle's own record: for a
    // stored asset the value saved with the asset wins.
    CheckBoxSoumisTVS->setChecked(champ("IM_SOUMIS_TVS").AsBoolean());
  } else {
    EditNumero->setEnabled(true);
    EditNumero->setText(QImmo(NumeroImmoProposeCreditBail(c.Cb_Date_Org)));
    EditDesignation->setText(QImmo(c.Cb_Objet));
    EditDate->setText(QImmo(c.Cb_Date_Org == 0 ? std::string() : DateToStr(c.Cb_Date_Org)));
    EditFournisseur->clear();
    // The two assets of a contract have separate amounts, while the account, the origin date and
    // the duration proposed here come from the contract whichever asset is opened.
    EditValeur->SetMontant(second ? c.DeuxBiens.Cbbd_Mt_Org_2 : c.Cb_Mt_Org);
    EditCompte->setText(QImmo(c.Cpt_Code));
    ComboBoxMode->setCurrentIndex(0);
    int32_t annees = 0, mois = 0;
    DureeProposeeImmo(c, annees, mois);
    EditAnnee->setText(QString::number(annees));
    EditMois->setText(QString::number(mois));
    for (QLineEdit* e : {EditCoefficient, EditTaux}) e->setText("0,00");
    for (TEditMonnaie* e : {EditAmortissements, EditAmortAnterieur}) e->SetMontant(Currency());
    CheckBoxTaxePro->setChecked(c.Cb_Taxe_Pro);
    AfficherVehicule(c.FTvtsCode);
    // Reads the boxes that AfficherVehicule has just set, hence the order. The result is "O" only
    // for a vehicle subject to TVS; no vehicle, or one marked TVTS_NONTVS, gives "N".
    FVehAmortExce = CheckBoxVehicule->isChecked() && CheckBoxSoumisTVS->isChecked() ? "O" : "N";
  }
  // Setting the date by program emits no editingFinished, and an unchanged mode index emits
  // nothing either, so the group's visibility is settled here once all fields are filled.
  AfficherSuramortissement();
}

bool TFormAsCreditBailSaisieImmo::AfficherFeuille(const std::string& NumCreditBail, int32_t NumBien) {
  Preparer(NumCreditBail, NumBien);
  (EditNumero->isEnabled() ? EditNumero : EditDesignation)->setFocus();
  return ExecuterModal(*this) == mrOk;
}

// Keeps the code for Saisie and clears the previous vehicle before any early return, so a code of
// 0 or a missing record leaves no old text on screen. In the second case CheckBoxVehicule stays
// ticked, because it depends on the code alone.
void TFormAsCreditBailSaisieImmo::AfficherVehicule(int32_t TvtsCode) {
  FTvtsCode = TvtsCode;
  CheckBoxVehicule->setChecked(TvtsCode > 0);
  CheckBoxSoumisTVS->setChecked(false);
  for (QLabel* l : LabelsVehicule) l->clear();
  if (TvtsCode <= 0) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT TVTS_IMMAT, TVTS_ENT1, TVTS_MARQUE, TVTS_GENRE, TVTS_CARROSSERIE, TVTS_PUISSANCE, "
                       "TVTS_DATE_PREMIER, TVTS_NONTVS FROM TVTS WHERE TVTS_CODE = " + std::to_string(TvtsCode));
  if (q->Eof()) return;
  const auto date = [&q](const char* Nom) {
    const TField& f = q->FieldByName(Nom);
    return f.IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", f.AsDateTime());
  };
  const std::array<std::string, 7> valeurs{q->FieldByName("TVTS_IMMAT").AsString(), date("TVTS_ENT1"),
                                           q->FieldByName("TVTS_MARQUE").AsString(), q->FieldByName("TVTS_GENRE").AsString(),
                                           q->FieldByName("TVTS_CARROSSERIE").AsString(),
                                           q->FieldByName("TVTS_PUISSANCE").AsString(), date("TVTS_DATE_PREMIER")};
  for (size_t i = 0; i < LabelsVehicule.size(); ++i) LabelsVehicule[i]->setText(QImmo(valeurs[i]));
  // The column holds the exemption, so the box shows its opposite.
  CheckBoxSoumisTVS->setChecked(!q->FieldByName("TVTS_NONTVS").AsBoolean());
}

void TFormAsCreditBailSaisieImmo::AfficherSuramortissement() {
  // A combo without selection has index -1; it is raised to 0 and counts as 'L' instead of reading
  // before the array.
  const char mode = Modes[std::max(0, ComboBoxMode->currentIndex())];
  TDateTime date = 0;
  const bool dateLue = TryStrToDate(Trim(Texte(EditDate)), date);
  // Both bounds are included: with 'L', 14/04/2017 shows the group and 15/04/2017 hides it. An
  // unreadable date hides it for 'L' but does not matter for 'D'.
  const bool visible =
      mode == 'D' || (mode == 'L' && dateLue && date >= EncodeDate(2015, 4, 15) && date <= EncodeDate(2017, 4, 14));
  GroupBoxSuramortissement->setVisible(visible);
  // Saisie reads the box whether or not it can be seen, so a tick left in a hidden group would
  // still be sent as Eligible40.
  if (!visible) CheckBoxEligible->setChecked(false);
  // An asset whose number is found in ARCHIVAGE_IMMO has its eligibility locked against the user.
  // The untick above still applies, because setChecked also works on a disabled box.
  CheckBoxEligible->setEnabled(!KELBdd::ExisteValeur("DB_D_IMMO", "ARCHIVAGE_IMMO", "IM_NUM", Trim(Texte(EditNumero))));
}

// Numbers, dates and durations are passed on as typed, for the check to judge them, whereas
// amounts are already converted. The vehicle code and FVehAmortExce have no editable widget and
// come from the members Preparer filled.
TSaisieImmoCreditBail TFormAsCreditBailSaisieImmo::Saisie() const {
  TSaisieImmoCreditBail s;
  s.Numero = Texte(EditNumero);
  s.Designation = Texte(EditDesignation);
  s.Fournisseur = Texte(EditFournisseur);
  s.Compte = Texte(EditCompte);
  s.Date = Texte(EditDate);
  s.Annees = Texte(EditAnnee);
  s.Mois = Texte(EditMois);
  s.Valeur = LireMontantCreditBail(EditValeur);
  s.Coefficient = LireMontantCreditBail(EditCoefficient);
  s.Taux = LireMontantCreditBail(EditTaux);
  s.Amortissements = LireMontantCreditBail(EditAmortissements);
  s.AmortissementAnterieur = LireMontantCreditBail(EditAmortAnterieur);
  s.Mode = Modes[std::max(0, ComboBoxMode->currentIndex())];
  s.TaxePro = CheckBoxTaxePro->isChecked();
  s.Eligible40 = CheckBoxEligible->isChecked();
  s.SoumisTVS = CheckBoxSoumisTVS->isChecked();
  s.TvtsCode = FTvtsCode;
  s.VehAmortExce = FVehAmortExce;
  return s;
}

// Links the field reported by the check to the widget that should take the focus. Fields without a
// widget here, ticAucun included, give null, which is why the callers test the result.
QWidget* TFormAsCreditBailSaisieImmo::Champ(TChampImmoCreditBail C) const {
  switch (C) {
    case ticNumero: return EditNumero;
    case ticValeur: return EditValeur;
    case ticAmortissements: return EditAmortissements;
    case ticCompte: return EditCompte;
    case ticDate: return EditDate;
    case ticAnnees: return EditAnnee;
    case ticMois: return EditMois;
    case ticTaux: return EditTaux;
    default: return nullptr;
  }
}

void TFormAsCreditBailSaisieImmo::CalculerTaux() {
  const TSaisieImmoCreditBail s = Saisie();
  TChampImmoCreditBail premier = ticAucun;
  // The four options are switched off here, while Valider runs the same check with the defaults.
  const std::string liste = ControlerSaisieImmoCreditBail(s, TControlesImmo{false, false, false, false}, premier);
  if (!liste.empty()) {
    KelMessageDlg::Afficher("Avant de continuer veuillez vérifier le ou les points suivants : \r\n" + liste, mtWarning,
                            mbOKSeul);
    if (QWidget* w = Champ(premier)) w->setFocus();
    return;
  }
  TDateTime date = 0;
  TryStrToDate(Trim(s.Date), date);
  // std::stoi throws on text that holds no number, so the conversion must stay below the check and
  // its early return.
  const Currency duree = Currency::DepuisDouble(DureeEnAnnees(std::stoi(Trim(s.Annees)), std::stoi(Trim(s.Mois))));
  const Currency coeff = CoefficientDegressif(std::string(1, s.Mode), duree, date);
  EditCoefficient->setText(QImmo(MontantImmo(coeff)));
  // The rate is derived from the coefficient just computed, so the coefficient comes first. Both
  // replace whatever was typed in the two fields.
  EditTaux->setText(QImmo(MontantImmo(TauxAmortissement(s.Mode, coeff, duree))));
}

void TFormAsCreditBailSaisieImmo::ChoisirCompte() {
  creditbail::TParamCompte p;
  ChargerParamCompteCreditBail(FCreditBail.TypeFinancement(), p);
  // Each range is written "first;last", the upper end coming from CompteFinRacine. The range for
  // the leasing account is added only when the settings give one, as a blank root would not
  // delimit anything.
  std::vector<std::string> plages{"2;" + CompteFinRacine("2")};
  const std::string location = Trim(p.Cbp_Credit_Bail);
  if (!location.empty()) plages.push_back(location + ";" + CompteFinRacine(location));
  std::string code, libelle;
  // A cancelled choice or an empty code leaves the typed account untouched.
  if (!AfficherPlanComptable(Trim(Texte(EditCompte)), plages, code, libelle) || code.empty()) return;
  EditCompte->setText(QImmo(code));
}

bool TFormAsCreditBailSaisieImmo::Valider() {
  // A calculator entry still open is committed first.
  for (TEditMonnaie* e : {EditValeur, EditAmortissements, EditAmortAnterieur})
    if (e->ModeOp()) e->Valider();
  // Taken after the calculators are committed, because Saisie reads the amounts from the text of
  // the edits.
  const TSaisieImmoCreditBail s = Saisie();
  TChampImmoCreditBail premier = ticAucun;
  const std::string liste = ControlerSaisieImmoCreditBail(s, TControlesImmo{}, premier);
  if (!liste.empty()) {
    KelMessageDlg::Afficher("Avant de continuer veuillez vérifier le ou les points suivants : \r\n" + liste, mtWarning,
                            mbOKSeul);
    if (QWidget* w = Champ(premier)) w->setFocus();
    return false;
  }
  try {
    // The enabled state of EditNumero tells the save whether the asset is new. Disabling or
    // enabling that field for another purpose would change what is passed here.
    EnregistrerImmoCreditBail(FCreditBail, FNumBien, s, EditNumero->isEnabled());
  } catch (const EGestion& e) {
    // Only EGestion is turned into a warning with the window kept open; any other exception leaves
    // Valider and goes up to its caller.
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    EditNumero->setFocus();
    return false;
  }
  return true;
}

}  // namespace kel
