// The customers' amounts due of a return's month (see F_GestionDUSTVAMoisEnCours.h).
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"

#include <QHBoxLayout>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/GrillesMoisTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Gives the generic month window its content for the customers' amounts due: columns, totals, and
// the conversion between grid rows and TDusTVA records. RemplirLignes turns the records of FCopie
// into rows, AvantPost turns the edited row back into a record, checks it and stores it, and
// CalculerTotaux sums FCopie again. The totals therefore come from the copy and not from the
// cells, so the copy must be reread after a store or a deletion before they are computed. CtCodeD
// and ReportEx select the rows at each of these steps.
std::function<void(int16_t, int16_t)> TFormGestionDUSTVAMoisEnCours::AfficherBalanceDusClients;

namespace {

// The order is a contract: RemplirLignes and AvantPost pair these names by index with arrays of
// record members. Moving one name without moving its member in both arrays would store amounts
// under the wrong heading.
const char* const MontantsDus[] = {"DUT_CREANCE", "DUT_CREANCE_DOUT", "DUT_EFFET_A_REC", "DUT_ESC_NON_ECH", "DUT_AUTRES",
                                   "DUT_AVANCE_CLT"};

// An empty cell counts as a zero amount.
Currency MontantChamp(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

}  // namespace

// The position of a column in this list is used as a number elsewhere: 0 is the designation, 1 the
// VAT code, 2 to 7 the amounts, 8 the total VAT. The character filter, the cell colours and
// ChoisirColonne have to follow any insertion. DBGridDUS and PopupMenuDUS are second names for the
// grid and menu of the base.
TFormGestionDUSTVAMoisEnCours::TFormGestionDUSTVAMoisEnCours(QWidget* Parent)
    : TFicheMoisTVA(Parent, "FormGestionDUSTVAMoisEnCours", "DBGridDUS",
                    {{"DUT_OPERATION", "Désignation"},
                     {"TVA_CODE", "Code TVA"},
                     {"DUT_CREANCE", "Créanc. clt."},
                     {"DUT_CREANCE_DOUT", "Créanc. dout."},
                     {"DUT_EFFET_A_REC", "Effets à rec."},
                     {"DUT_ESC_NON_ECH", "Esc.non éch."},
                     {"DUT_AUTRES", "Autres"},
                     {"DUT_AVANCE_CLT", "(-) Avces clt"},
                     {"MTT_TVA", "Total TVA"}},
                    1, 2, "DUT_CODE", "Gestion des DUS clients TTC de la déclaration de "),
      DBGridDUS(FGrille),
      PopupMenuDUS(FMenu) {
  // DUT_CODE and DUT_DATE_TAUX have no column: the first ties the row to its stored record, the
  // second keeps the date that fixes its rate.
  FLignes.FieldDefs().Add("DUT_CODE", ftInteger);
  FLignes.FieldDefs().Add("DUT_OPERATION", ftString, 64);
  FLignes.FieldDefs().Add("TVA_CODE", ftString, 32);
  for (const char* m : MontantsDus) FLignes.FieldDefs().Add(m, ftFloat);
  FLignes.FieldDefs().Add("MTT_TVA", ftFloat);
  FLignes.FieldDefs().Add("DUT_DATE_TAUX", ftDateTime);
  // The amount cells take an amount's characters only; the designation and the code are typed in capitals.
  tvaqt::FiltrerCaracteresMoisTVA(*DBGridDUS, [](int, int Colonne, QChar C) {
    return Colonne >= 2 ? tvaqt::CaractereMontantTVA(C) : tvaqt::CaractereMajusculeTVA(C);
  });
  // The designation shows as the whole line label; it is typed and kept as its code.
  DBGridDUS->SurCouleursCellule = [](int, int Colonne, bool Selectionnee, TColor& Fond, TColor&) {
    // A selected cell keeps its selection colours.
    if (Selectionnee) return;
    if (Colonne == 0) Fond = TColor(0xCCFFFF);
    if (Colonne == 8) Fond = TColor(0xCCFFCC);
  };

  LabelTotCreance = Total("LabelTotCreance"), LabelTotCreanceDout = Total("LabelTotCreanceDout");
  LabelTotEffet = Total("LabelTotEffet"), LabelTotEscompte = Total("LabelTotEscompte");
  LabelTotAutres = Total("LabelTotAutres"), LabelTotAvance = Total("LabelTotAvance");
  LabelTotTVA = Total("LabelTotTVA"), LabelTotalGeneral = Total("LabelTotalGeneral");
  XPBitBtnEditionDUS = new QPushButton("&Edition de balance...", this);
  XPBitBtnEditionDUS->setObjectName("XPBitBtnEditionDUS");
  // Push buttons in a dialog are auto-default and can take the Enter key; switched off, Enter
  // typed in the grid does not open the balance.
  XPBitBtnEditionDUS->setAutoDefault(false);
  connect(XPBitBtnEditionDUS, &QPushButton::clicked, this, [this] {
    if (AfficherBalanceDusClients) AfficherBalanceDusClients(static_cast<int16_t>(MoisD), static_cast<int16_t>(AnneeD));
  });

  auto* totaux = new QHBoxLayout;
  LabelTotaux = new QLabel("Totaux", this);
  LabelTotaux->setObjectName("LabelTotaux");
  totaux->addWidget(LabelTotaux);
  for (QLabel* l : {LabelTotCreance, LabelTotCreanceDout, LabelTotEffet, LabelTotEscompte, LabelTotAutres, LabelTotAvance,
                    LabelTotTVA})
    totaux->addWidget(l);
  Principal->addLayout(totaux);
  auto* general = new QHBoxLayout;
  general->addStretch();
  general->addWidget(new QLabel(QString::fromUtf8("Total général"), this));
  general->addWidget(LabelTotalGeneral);
  Principal->addLayout(general);
  Terminer(XPBitBtnEditionDUS, 900, 420);
}

void TFormGestionDUSTVAMoisEnCours::Disposer() {
  LabelTotaux->setText(ReportEx ? "Totaux TTC" : "Totaux");
  // The balance is offered only on the window of the return's own amounts, and only once the hook
  // is filled.
  XPBitBtnEditionDUS->setVisible(!ReportEx && static_cast<bool>(AfficherBalanceDusClients));
}

void TFormGestionDUSTVAMoisEnCours::RemplirLignes() {
  for (const TDusTVA& d : DusDeLaDeclaration(FCopie, CtCodeD, ReportEx)) {
    FLignes.Append();
    FLignes.FieldByName("DUT_CODE").SetAsInteger(d.Code);
    FLignes.FieldByName("DUT_OPERATION").SetAsString(DesignationTVA(d.Operation, RegTVADecl));
    FLignes.FieldByName("TVA_CODE").SetAsString(d.CodeTVA);
    const Currency montants[] = {d.Creance, d.CreanceDouteuse, d.EffetARecevoir, d.EscompteNonEchu, d.Autres, d.AvanceClient};
    for (size_t i = 0; i < std::size(MontantsDus); ++i) FLignes.FieldByName(MontantsDus[i]).SetAsFloat(montants[i].EnDouble());
    // The VAT is worked out from the rate at load time; it is not read from a member of the
    // record.
    FLignes.FieldByName("MTT_TVA").SetAsFloat(d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, DateDefaut())).EnDouble());
    // No rate date leaves the field null, and AvantPost reads null back as 0, so the absence
    // survives a load followed by a post.
    if (d.DateTaux != 0) FLignes.FieldByName("DUT_DATE_TAUX").SetAsDateTime(d.DateTaux);
    FLignes.Post();
  }
}

void TFormGestionDUSTVAMoisEnCours::ApresChargement() {
  tvaqt::DesignationMoisTVA(FLignes.FieldByName("DUT_OPERATION"),
                            {&FLignes.FieldByName("DUT_OPERATION"), &FLignes.FieldByName("TVA_CODE")});
}

// Runs before the row enters the memory table. A refused row shows its message and throws EAbort,
// which stops the post before anything is stored; the exception has no text because the user has
// already been told.
void TFormGestionDUSTVAMoisEnCours::AvantPost() {
  TDusTVA d;
  // A null code gives 0: the row has not been stored yet.
  d.Code = FLignes.FieldByName("DUT_CODE").IsNull() ? 0 : FLignes.FieldByName("DUT_CODE").AsInteger();
  d.CtCode = CtCodeD;
  d.ReportEx = ReportEx;
  d.Operation = FLignes.FieldByName("DUT_OPERATION").AsString();
  d.CodeTVA = FLignes.FieldByName("TVA_CODE").AsString();
  Currency* montants[] = {&d.Creance, &d.CreanceDouteuse, &d.EffetARecevoir, &d.EscompteNonEchu, &d.Autres, &d.AvanceClient};
  for (size_t i = 0; i < std::size(MontantsDus); ++i) *montants[i] = MontantChamp(FLignes.FieldByName(MontantsDus[i]));
  const TField& date = FLignes.FieldByName("DUT_DATE_TAUX");
  // Dates are day numbers with the time as fraction, so floor keeps the day alone: 45000.75
  // becomes 45000.
  d.DateTaux = date.IsNull() ? 0 : std::floor(date.AsDateTime());
  const std::string erreur = VerifierDusTVA(d, FCopie, RegTVADecl);
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
    throw EAbort("");
  }
  EnregistrerDusTVA(d);
  // Copied back after the store so that the next post of this row carries the code held by the
  // record, and not 0 again.
  FLignes.FieldByName("DUT_CODE").SetAsInteger(d.Code);
  FLignes.FieldByName("MTT_TVA").SetAsFloat(d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, DateDefaut())).EnDouble());
}

void TFormGestionDUSTVAMoisEnCours::CalculerTotaux() {
  // Uses the same selection as RemplirLignes, so the totals cover the rows shown, as they stand in
  // the copy.
  const TTotauxDusTVA t = TotaliserDusTVA(DusDeLaDeclaration(FCopie, CtCodeD, ReportEx), DateDefaut());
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

void TFormGestionDUSTVAMoisEnCours::ChoisirColonne(int Colonne) {
  // Only the designation and the VAT code have a chooser, and only while the window can be edited.
  if (!Modifiable() || (Colonne != 0 && Colonne != 1)) return;
  Executer([this, Colonne] {
    std::string code;
    TDateTime date = 0;
    // Both branches are negated: the condition is true when the chooser was given up. The row is
    // put in edit only afterwards, so giving up leaves it untouched.
    if (Colonne == 0 ? !tvaqt::ChoisirCodeMoisTVA(tvaqt::DesignationsCollecteesTVA(), code)
                     : !tvaqt::ChoisirVersionCodeTVA(code, date))
      return;
    tvaqt::EditerLigneMoisTVA(FLignes);
    if (Colonne == 0) {
      FLignes.FieldByName("DUT_OPERATION").SetAsString(code);
    } else {
      FLignes.FieldByName("TVA_CODE").SetAsString(code);
      // The version chosen fixes the rate.
      if (date == 0) FLignes.FieldByName("DUT_DATE_TAUX").Clear();
      else FLignes.FieldByName("DUT_DATE_TAUX").SetAsDateTime(date);
    }
    ColonneSuivante(Colonne);
  });
}

}  // namespace kel
