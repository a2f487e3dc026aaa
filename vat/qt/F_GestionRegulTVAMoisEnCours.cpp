// The corrections of a return's month (see F_GestionRegulTVAMoisEnCours.h).
#include "vat/qt/F_GestionRegulTVAMoisEnCours.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/Couleurs.h"
#include "ui/qt/KELFormes.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/GrillesMoisTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

namespace {

// Grid column positions, in the same order as the field and title pairs handed to the base
// constructor. The character filter, the cell colours, the hidden columns and the chooser all go
// by these numbers, so a column added or moved must change both lists together.
enum : int { cType, cDesignation, cCode, cLibelle, cExPcd, cDejaEff, cTTC, cHT, cTVA };

// A null amount yields a default Currency, so its float is never read.
Currency MontantRegul(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// The amount a row of that type takes typed: none without a type, the base for a regularisation, else the TTC.
bool MontantSaisissable(const std::string& Type, bool Base) {
  // Without this test a blank type would count as "not REGU" and open the TTC. Otherwise the two
  // amounts exclude each other: "REGU" with Base true gives true, "REGU" with Base false gives
  // false, and another type gives the reverse. The trim serves the blank test only; the comparison
  // with "REGU" is exact.
  if (Trim(Type).empty()) return false;
  return (Type == "REGU") == Base;
}

}  // namespace

TFormGestionRegulTVAMoisEnCours::TFormGestionRegulTVAMoisEnCours(QWidget* Parent)
    : TFicheMoisTVA(Parent, "FormGestionRegulTVAMoisEnCours", "DBGridREG",
                    {{"RGT_TYPE", "Type"},
                     {"RGT_OPERATION", "Désignation"},
                     {"TVA_CODE", "Code TVA"},
                     {"RGT_LIB", "Libellé"},
                     {"REGUL_EX_PCD", "Corr. ex. pcdt."},
                     {"REGUL_DEJA_EFF", "Déjà effectué"},
                     {"RGT_TTC", "TTC"},
                     {"RGT_MONTANT", "Base HT"},
                     {"MTT_TVA", "TVA"}},
                    cCode, cTTC, "RGT_CODE", "Gestion des corrections de la déclaration de "),
      DBGridREG(FGrille),
      PopupMenuREG(FMenu) {
  // RGT_CODE and RGT_DATE_TAUX have no grid column. They carry the record's code and its rate date
  // from the load to LigneCourante, which needs both to save the row.
  FLignes.FieldDefs().Add("RGT_CODE", ftInteger);
  FLignes.FieldDefs().Add("RGT_TYPE", ftString, 20);
  FLignes.FieldDefs().Add("RGT_OPERATION", ftString, 20);
  FLignes.FieldDefs().Add("TVA_CODE", ftString, 32);
  FLignes.FieldDefs().Add("RGT_LIB", ftString, 64);
  for (const char* m : {"REGUL_EX_PCD", "REGUL_DEJA_EFF", "RGT_TTC", "RGT_MONTANT", "MTT_TVA"}) FLignes.FieldDefs().Add(m, ftFloat);
  FLignes.FieldDefs().Add("RGT_DATE_TAUX", ftDateTime);
  FLignes.OnNewRecord = [](TMemTable& T) { T.FieldByName("RGT_LIB").SetAsString("Régularisation"); };
  // The type and the code are typed in capitals, the designation (a box code) in capitals and digits only; the
  // TTC and the base take an amount's characters where the row's type takes that amount, and nothing elsewhere.
  tvaqt::FiltrerCaracteresMoisTVA(*DBGridREG, [this](int Ligne, int Colonne, QChar C) {
    switch (Colonne) {
      case cType:
      case cCode:
        return tvaqt::CaractereMajusculeTVA(C);
      case cDesignation:
        // A null QChar refuses the keystroke. The bound of 128 keeps accented letters out: "a"
        // goes on to be capitalised, while "é" (233) is a letter for Qt but is refused.
        return C.isDigit() || (C.unicode() < 128 && C.isLetter()) ? tvaqt::CaractereMajusculeTVA(C) : QChar();
      case cTTC:
      case cHT: {
        // The type of the row typed in, as its cells' colours show it.
        std::string type;
        // With the table closed the type stays empty, and MontantSaisissable then refuses both
        // amounts.
        if (FLignes.Active()) FLignes.LireLigne(Ligne, [&] { type = FLignes.FieldByName("RGT_TYPE").AsString(); });
        return MontantSaisissable(type, Colonne == cHT) ? tvaqt::CaractereMontantTVA(C) : QChar();
      }
      default:
        return C;
    }
  });
  // Silver: what the row's type does not let the operator type.
  DBGridREG->SurCouleursCellule = [this](int Ligne, int Colonne, bool Selectionnee, TColor& Fond, TColor&) {
    if (Selectionnee) return;
    std::string type;
    FLignes.LireLigne(Ligne, [&] { type = FLignes.FieldByName("RGT_TYPE").AsString(); });
    const bool regu = type == "REGU";
    // Silver is tested first, so it wins over the other tints. A "REGU" row has only its TTC
    // silver; a row of another type has its base and both correction columns silver; a row without
    // a type has all four silver.
    if ((Colonne == cTTC && !MontantSaisissable(type, false)) || (Colonne == cHT && !MontantSaisissable(type, true)) ||
        (!regu && (Colonne == cExPcd || Colonne == cDejaEff)))
      Fond = clSilver;
    else if (Colonne == cDesignation)
      Fond = TColor(0xCCFFFF);
    else if (Colonne == cTVA)
      Fond = TColor(0xCCFFCC);
  };

  LabelTotTTC = Total("LabelTotTTC"), LabelTotHT = Total("LabelTotHT"), LabelTotTVA = Total("LabelTotTVA");
  LabelReguExPcd = Total("LabelReguExPcd"), LabelReguDejaEff = Total("LabelReguDejaEff");
  LabelReguTTC = Total("LabelReguTTC"), LabelReguHT = Total("LabelReguHT"), LabelReguTVA = Total("LabelReguTVA");
  LabelResteARegulariser = Total("LabelResteARegulariser");
  QVBoxLayout* principal = Principal;
  // Adds one line of totals under the grid: the title is item 0 of the layout, then a stretch,
  // then the amounts pushed to the right. The lookups of the titles below rely on that order.
  const auto ligne = [&](const char* Titre, std::vector<QLabel*> Labels) {
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QString::fromUtf8(Titre), this));
    l->addStretch();
    for (QLabel* e : Labels) l->addWidget(e);
    principal->addLayout(l);
  };
  ligne("Totaux", {LabelTotTTC, LabelTotHT, LabelTotTVA});
  // Takes the title back from the line just added, so it must stay directly after that call;
  // another line added in between would hand over the wrong label. Disposer changes this text
  // later.
  FLibelleTotaux = static_cast<QLabel*>(principal->itemAt(principal->count() - 1)->layout()->itemAt(0)->widget());
  FLibelleTotaux->setObjectName("LabelTotaux");
  ligne("dont régularisations", {LabelReguExPcd, LabelReguDejaEff, LabelReguTTC, LabelReguHT, LabelReguTVA});
  ligne("Reste à régulariser", {LabelResteARegulariser});
  FLibelleReste = principal->itemAt(principal->count() - 1)->layout()->itemAt(0)->widget();
  Terminer(nullptr, 980, 440);
}

// Pending edits posted; the rows of the return left without a base go.
void TFormGestionRegulTVAMoisEnCours::AvantFermeture() {
  // Same condition as in Ouvrir: the returns that get proposed rows on opening are those whose
  // rows without a base are removed on closing. Carried corrections are left alone.
  if (NouvelD && !ReportEx) Executer([this] { SupprimerRegulSansBaseTVA(CtCodeD); });
}

// Sets every state for both values of ReportEx, so the same window can switch from one mode to the
// other. Hiding a column does not renumber the others, so the column constants stay valid.
void TFormGestionRegulTVAMoisEnCours::Disposer() {
  FLibelleTotaux->setText(ReportEx ? "Totaux HT" : "Totaux");
  DBGridREG->setColumnHidden(cExPcd, ReportEx);
  DBGridREG->setColumnHidden(cDejaEff, ReportEx);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelReguExPcd, LabelReguDejaEff, LabelResteARegulariser, FLibelleReste})
    w->setVisible(!ReportEx);
}

void TFormGestionRegulTVAMoisEnCours::Ouvrir() {
  // The proposals come before the load, so that it can find them. The periods are read before it
  // too, because CalculerLigne passes FDeclarations to the calculations for each row filled.
  if (NouvelD && !ReportEx) ProposerRegularisationsTVA(CtCodeD, AnneeD, MoisD);
  FDeclarations = LirePeriodesDeclarationsTVA();
  Charger();
}

void TFormGestionRegulTVAMoisEnCours::RemplirLignes() {
  for (const TRegulTVA& r : RegulsDeLaDeclaration(FCopie, CtCodeD, ReportEx)) {
    FLignes.Append();
    FLignes.FieldByName("RGT_CODE").SetAsInteger(r.Code);
    FLignes.FieldByName("RGT_TYPE").SetAsString(r.Type);
    FLignes.FieldByName("RGT_OPERATION").SetAsString(DesignationTVA(r.Operation, RegTVADecl));
    FLignes.FieldByName("TVA_CODE").SetAsString(r.CodeTVA);
    FLignes.FieldByName("RGT_LIB").SetAsString(r.Libelle);
    FLignes.FieldByName("RGT_TTC").SetAsFloat(r.TTC.EnDouble());
    FLignes.FieldByName("RGT_MONTANT").SetAsFloat(r.MontantHT.EnDouble());
    // A zero date leaves the field null, and LigneCourante turns null back into 0, so "no date"
    // survives the round trip.
    if (r.DateTaux != 0) FLignes.FieldByName("RGT_DATE_TAUX").SetAsDateTime(r.DateTaux);
    // Must run before Post, while the appended row can still take its three calculated fields.
    CalculerLigne(r);
    FLignes.Post();
  }
}

void TFormGestionRegulTVAMoisEnCours::ApresChargement() {
  tvaqt::DesignationMoisTVA(FLignes.FieldByName("RGT_OPERATION"), {&FLignes.FieldByName("RGT_TYPE"),
                                                                   &FLignes.FieldByName("RGT_OPERATION"),
                                                                   &FLignes.FieldByName("TVA_CODE")});
  // The amount the row's type does not take is not typed.
  for (const auto& [champ, base] : {std::pair{"RGT_TTC", false}, std::pair{"RGT_MONTANT", true}})
    FLignes.FieldByName(champ).OnSetText = [this, base](TField& F, const std::string& Texte) {
      // Returning without setting anything leaves the field as it was. The type is read at each
      // entry, so a type changed in the row counts at once.
      if (!MontantSaisissable(FLignes.FieldByName("RGT_TYPE").AsString(), base)) return;
      F.SetAsString(Texte);
    };
}

// Rebuilds the record from the current row. The return's code and the carried flag come from the
// window, and the calculated columns are not read back. A row without a code yet gives Code 0.
TRegulTVA TFormGestionRegulTVAMoisEnCours::LigneCourante() const {
  TRegulTVA r;
  r.Code = FLignes.FieldByName("RGT_CODE").IsNull() ? 0 : FLignes.FieldByName("RGT_CODE").AsInteger();
  r.CtCode = CtCodeD;
  r.ReportEx = ReportEx;
  r.Type = FLignes.FieldByName("RGT_TYPE").AsString();
  r.Operation = FLignes.FieldByName("RGT_OPERATION").AsString();
  r.CodeTVA = FLignes.FieldByName("TVA_CODE").AsString();
  r.Libelle = FLignes.FieldByName("RGT_LIB").AsString();
  r.TTC = MontantRegul(FLignes.FieldByName("RGT_TTC"));
  r.MontantHT = MontantRegul(FLignes.FieldByName("RGT_MONTANT"));
  const TField& date = FLignes.FieldByName("RGT_DATE_TAUX");
  // Drops the time of day, so the rate is looked up for a whole day: 45000.75 becomes 45000.
  r.DateTaux = date.IsNull() ? 0 : std::floor(date.AsDateTime());
  return r;
}

// Fills the VAT and the two correction columns of the current row, which must be open for editing.
// The corrections depend on the other rows in FCopie and on the return periods as well as on the
// row itself.
void TFormGestionRegulTVAMoisEnCours::CalculerLigne(const TRegulTVA& Ligne) {
  FLignes.FieldByName("MTT_TVA").SetAsFloat(Ligne.TVA(TauxLigneTVA(Ligne.CodeTVA, Ligne.DateTaux, DateDefaut())).EnDouble());
  FLignes.FieldByName("REGUL_EX_PCD")
      .SetAsFloat(RegulExercicePrecedentTVA(Ligne, FCopie, FDeclarations, DebutExercice()).EnDouble());
  FLignes.FieldByName("REGUL_DEJA_EFF")
      .SetAsFloat(RegulDejaEffectueeTVA(Ligne, FCopie, FDeclarations, DebutExercice(), AnneeD, MoisD).EnDouble());
}

void TFormGestionRegulTVAMoisEnCours::AvantPost() {
  TRegulTVA r = LigneCourante();
  // An empty text means the row is accepted.
  std::string erreur = VerifierRegulTVA(r, FCopie, RegTVADecl);
  // The carried grid has always said it so.
  if (ReportEx && erreur == "Le type de correction est obligatoire !") erreur = "La type de correction est obligatoire !";
  if (!erreur.empty()) {
    KelMessageDlg::Afficher(erreur, mtWarning, mbOKSeul);
    // Stops the post before anything is saved. The text is empty because the operator has just
    // been shown the message.
    throw EAbort("");
  }
  EnregistrerRegulTVA(r, DateDefaut());
  // The code is copied back after the save; a new row left at 0 would be presented as new again at
  // its next post. The amounts follow, so that the grid shows what the record holds, and the
  // calculated fields come last because they depend on them.
  FLignes.FieldByName("RGT_CODE").SetAsInteger(r.Code);
  FLignes.FieldByName("RGT_TTC").SetAsFloat(r.TTC.EnDouble());
  FLignes.FieldByName("RGT_MONTANT").SetAsFloat(r.MontantHT.EnDouble());
  CalculerLigne(r);
}

// Totals come from FCopie, not from the grid's rows. The filtered rows are what is added up; the
// whole copy goes along with the periods for the amounts that depend on other returns.
void TFormGestionRegulTVAMoisEnCours::CalculerTotaux() {
  const TTotauxRegulTVA t = TotaliserRegulTVA(RegulsDeLaDeclaration(FCopie, CtCodeD, ReportEx), FCopie, FDeclarations,
                                              DebutExercice(), AnneeD, MoisD);
  const auto m = [](Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); };
  LabelTotTTC->setText(m(t.TTC));
  LabelTotHT->setText(m(t.HT));
  LabelTotTVA->setText(m(t.TVA));
  LabelReguExPcd->setText(m(t.ReguExPcd));
  LabelReguDejaEff->setText(m(t.ReguDejaEff));
  LabelReguTTC->setText(m(t.ReguTTC));
  LabelReguHT->setText(m(t.ReguHT));
  LabelReguTVA->setText(m(t.ReguTVA));
  LabelResteARegulariser->setText(m(t.ResteARegulariser));
}

void TFormGestionRegulTVAMoisEnCours::ChoisirColonne(int Colonne) {
  if (!Modifiable() || (Colonne != cType && Colonne != cDesignation && Colonne != cCode)) return;
  Executer([this, Colonne] {
    std::string code;
    TDateTime date = 0;
    bool choisi = false;
    if (Colonne == cCode) choisi = tvaqt::ChoisirVersionCodeTVA(code, date);
    else if (Colonne == cType) choisi = tvaqt::ChoisirCodeMoisTVA(TypesCorrectionTVA(), code);
    else choisi = tvaqt::ChoisirCodeMoisTVA(tvaqt::DesignationsCollecteesTVA(), code);
    // A cancelled choice leaves before the row is put into editing, so it changes nothing.
    if (!choisi) return;
    tvaqt::EditerLigneMoisTVA(FLignes);
    if (Colonne == cType) {
      FLignes.FieldByName("RGT_TYPE").SetAsString(code);
    } else if (Colonne == cDesignation) {
      FLignes.FieldByName("RGT_OPERATION").SetAsString(code);
    } else {
      FLignes.FieldByName("TVA_CODE").SetAsString(code);
      // The rate date goes with the code. Without the clear, a code chosen with no date would keep
      // the date of the previous code and its VAT would be worked out at that date.
      if (date == 0) FLignes.FieldByName("RGT_DATE_TAUX").Clear();
      else FLignes.FieldByName("RGT_DATE_TAUX").SetAsDateTime(date);
    }
    ColonneSuivante(Colonne);
    DBGridREG->viewport()->update();
  });
}

}  // namespace kel
