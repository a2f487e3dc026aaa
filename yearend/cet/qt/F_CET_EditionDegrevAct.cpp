// The reduced-activity relief print (see F_CET_EditionDegrevAct.h).
#include "yearend/cet/qt/F_CET_EditionDegrevAct.h"

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "reports/U_QRPlacement.h"
#include "yearend/cet/EcrituresDegrevActCET.h"

namespace kel {

namespace {

// Used for the exercise's share alone, which is printed to four decimals; the other amounts go
// through MontantEditionCET.
std::string MontantEDA4(Currency C) { return KELFormater::Nombre(C, ktc4Decimales); }

}  // namespace

// The getter captures the form, not a row, so each expression looks up the current row in FRangees
// at print time and copes with there being none. Plain and title captions lie over each other at
// the same origin, and each gives an empty text for the other's rows.
TFormCET_EditionDegrevAct::TFormCET_EditionDegrevAct(QWidget* Parent)
    : TFicheEditionLignesCET(Parent, "FormCET_EditionDegrevAct", "QuickRepCETDegrevAct",
                             "Edition du dégrèvement de CFE pour réduction d'activité", " %s - %s") {
  setWindowTitle(QString::fromUtf8("Edition du dégrévement de CFE pour réduction d'activité"));
  const auto rangee = [this] { return RangeeCourante(FRangees); };
  auto& bande = Detail();
  qr::Expression(bande, "QRLabelLibelle", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr && !r->Titre ? r->Libelle : std::string();
  }, 0, 0.5, 90);
  qr::Expression(bande, "QRLabelTitreBloc", [rangee] {
    const TRangee* r = rangee();
    return r != nullptr && r->Titre ? r->Libelle : std::string();
  }, 0, 0.5, 190, taGauche, fsGras);
  // The columns start at 92, 125 and 158; the last ends at 189, inside the 190 given to the
  // titles.
  for (int k = 0; k < 3; ++k)
    qr::Expression(bande, ("QRLabelValeur" + std::to_string(k)).c_str(), [rangee, k] {
      const TRangee* r = rangee();
      return r != nullptr ? r->Valeurs[static_cast<size_t>(k)] : std::string();
    }, 92 + 33 * k, 0.5, 31, taDroite);
  Terminer();
}

TFormCET_EditionDegrevAct::~TFormCET_EditionDegrevAct() = default;

// Rebuilds the rows from the first record of the table, and returns false with an empty list when
// the table has none. The two-element arrays all follow one convention: index 0 is N-1 and index 1
// is N.
bool TFormCET_EditionDegrevAct::Preparer() {
  FRangees.clear();
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "CET_REDUC_ACT") == 0) return false;
  // The row as stored: the accounts are not given their defaults here.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_REDUC_ACT");
  q->First();
  // Trimming turns an account made of blanks into an empty text, which the end of this method
  // relies on to leave its row out.
  const auto texte = [&](const char* C) { return Trim(q->FieldByName(C).AsString()); };
  // A null month count is read as 0.
  const auto entier = [&](const char* C) { return q->FieldByName(C).IsNull() ? 0 : q->FieldByName(C).AsInteger(); };
  const std::string debit[] = {texte("CRA_CPT_DEB_N_1"), texte("CRA_CPT_DEB_N")};
  const std::string credit[] = {texte("CRA_CPT_CRE_N_1"), texte("CRA_CPT_CRE_N")};
  const int32_t mois[] = {entier("CRA_PRORATA_N_1"), entier("CRA_PRORATA_N")};
  // The query is released before the computation starts. The two readers above hold it by
  // reference, so they must not be called after this point.
  q.reset();
  const TEcranDegrevAct e = CalculerEcranDegrevAct(mois[0], mois[1], true);
  const TDispositionDegrevAct& d = e.Disposition;
  MillesimeN_1 = d.MillesimeN_1;
  MillesimeN = d.MillesimeN;
  AffichageProratiserN_1 = d.AffichageProratiserN_1;
  const int32_t fin = StrToInt(e.AnneeN);
  // Amounts not given stay empty, so a call with a single value fills the first column only, and a
  // call with none prints just the caption.
  const auto ligne = [this](const std::string& L, std::array<std::string, 3> V = {}, bool Titre = false) {
    FRangees.push_back({L, std::move(V), Titre});
  };
  // With fin at 2023 the tax years are 2022, 2023 and 2024, and the reference years below them
  // 2020, 2021 and 2022, two years earlier in each column.
  ligne("Année d'imposition", {std::to_string(fin - 1), std::to_string(fin), std::to_string(fin + 1)});
  ligne("Année de référence", {std::to_string(fin - 3), std::to_string(fin - 2), std::to_string(fin - 1)});
  // The middle base is always printed; the outer two are left empty when the layout does not
  // include their year.
  ligne("Base d'imposition à la CFE", {d.MillesimeN_1 ? MontantEditionCET(e.Bases.BaseN_1) : std::string(), MontantEditionCET(e.Bases.BaseN),
                                       d.ColonneN1 ? MontantEditionCET(e.Bases.BaseN1) : std::string()});
  const bool montrer[] = {d.MillesimeN_1, d.MillesimeN};
  for (size_t k = 0; k < 2; ++k) {
    if (!montrer[k]) continue;
    const TCalculDegrevAct& c = k == 0 ? e.N_1 : e.N;
    // The first pass compares N-1 with N, the second N with N+1.
    const std::string a = k == 0 ? e.AnneeN_1 : e.AnneeN, b = k == 0 ? e.AnneeN : e.AnneeN1;
    ligne("Variations");
    ligne("Variation entre " + a + " et " + b, {MontantEditionCET(c.Variation)});
    ligne(c.Resultat);
    ligne("Avis de CFE");
    ligne("Avis CFE " + a + " ou estimation", {MontantEditionCET(k == 0 ? e.Bases.AvisN_1 : e.Bases.AvisN)});
    if (!c.Formule.empty()) ligne(c.Formule);
  }
  // A second loop, so that the variations of both years come before the first amount block.
  for (size_t k = 0; k < 2; ++k) {
    if (!montrer[k]) continue;
    const TCalculDegrevAct& c = k == 0 ? e.N_1 : e.N;
    ligne(k == 0 ? d.LibelleBoxN_1 : d.LibelleBoxN, {}, true);
    ligne("Montant", {MontantEditionCET(c.Montant)});
    // The proration always appears for N, but for N-1 only when the layout asks for it.
    if (k == 1 || d.AffichageProratiserN_1) ligne("Proratisé sur " + std::to_string(mois[k]) + " / 12 mois");
    ligne("Part exercice", {MontantEDA4(c.PartExercice)});
    if (!debit[k].empty()) ligne("Cpt. à imputer débit", {debit[k]});
    if (!credit[k].empty()) ligne("Cpt. à imputer crédit", {credit[k]});
  }
  return true;
}

bool TFormCET_EditionDegrevAct::LancerEdition(TDestinationImpression TypeLancement) { return LancerEditionTable(TypeLancement, "CET_REDUC_ACT"); }

// The class name passed here is the same string under which EnregistrerEditionsCET registers the
// class.
TIQRCETDegrevAct::TIQRCETDegrevAct(std::string Lib, bool IntegrerListe)
    : TIQREditionTableCET(std::move(Lib), IntegrerListe, "TIQRCETDegrevAct", "Edition du dégrèvement de CFE pour réduction d'activité") {}

}  // namespace kel
