/*
 * Holds a recognised invoice, completes its amounts and fills it from the JSON reading of the web
 * platform. TFactureJSon asks the web service for the reading of the current document, and
 * LireReponse copies it into the fields that TElementFacture declares. AjusterMontant then works
 * on those fields: it needs the third party's account, whose VAT rate TauxCompteTiers finds
 * through the accounting database, and a base count set to 1 by the caller, since the reading does
 * not set it. Amounts are kept as Currency, calculated in double and rounded before they are
 * stored or compared.
 */
#include "platformlink/U_Roxa.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "platformlink/U_KELTypeIPraxova.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

using json = nlohmann::json;

// Leaves a, m and j untouched when the text is blank or not a date, so the three callers can
// supply their own default.
bool LireDateFacture(const std::string& Texte, int& a, int& m, int& j) {
  TDateTime d = 0;
  if (Trim(Texte).empty() || !TryStrToDate(Texte, d)) return false;
  DecodeDate(d, a, m, j);
  return true;
}

Currency ArrondiMontant(double Valeur) { return KELFormater::ArrondiMonnetaire(Valeur); }

// Takes the first field of the first row; a query without rows gives an empty string, which
// TauxCompteTiers treats as a broken chain.
std::string ValeurCompteRoxa(const std::string& Requete) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Requete);
  q->First();
  return q->Eof() ? std::string() : q->Fields()[0]->AsString();
}

// A missing or null member throws, and LireReponse turns that into a refused reading. A value that
// is not a string is kept as its JSON text, so an account sent as the number 411 becomes "411".
std::string TexteMembreRoxa(const json& Objet, const char* Nom) {
  const json* v = MembreJSONSansCasse(Objet, Nom);
  if (!v || v->is_null()) throw std::out_of_range(Nom);
  return v->is_string() ? v->get<std::string>() : v->dump();
}

// The number "value" of an amount object of the reading.
double ValeurRoxa(const json& Objet) {
  const json* v = MembreJSONSansCasse(Objet, "value");
  if (!v || !v->is_number()) throw std::out_of_range("value");
  return v->get<double>();
}

}  // namespace

// The base constructor calls this too, and a virtual call made there runs this version, never an
// override. FNumDoc, FFamille and FNbHorsTaxe are not reset here.
void TElementFacture::Initialisation() {
  for (TKELPosition* p : {&FNomCompte, &FDate, &FPiece, &FSiren, &FIntracom, &FTelephone, &FEmail}) *p = TKELPosition();
  FDate.Text = "0";
  FMontantTTC = TKELPositionMontant();
  FMontantHT.fill(TKELPositionMontant());
  FMontantTVA.fill(TKELPositionMontant());
  FCommentaireDoc.clear();
  FNomDoc.clear();
}

int32_t TElementFacture::AnneeFacture() const {
  int a = 0, m = 0, j = 0;
  return LireDateFacture(FDate.Text, a, m, j) ? a : 0;
}
int32_t TElementFacture::MoisFacture() const {
  int a = 0, m = 0, j = 0;
  return LireDateFacture(FDate.Text, a, m, j) ? m : 0;
}
int32_t TElementFacture::JourFacture() const {
  int a = 0, m = 0, j = 0;
  return LireDateFacture(FDate.Text, a, m, j) ? j : 1;
}

std::string TElementFacture::DescriptionFacture() const {
  auto montant = [](Currency c) { return KELFormater::Nombre(c, ktcMonnetaire); };
  std::string r = "NomCompte : " + FNomCompte.Text + "\r\n" + "Date : " + FDate.Text + "\r\n" + "Piece : " + FPiece.Text +
                  "\r\n" + "Telephone : " + FTelephone.Text + "\r\n" + "Email : " + FEmail.Text + "\r\n" +
                  "TTC : " + montant(FMontantTTC.Montant) + "\r\n";
  for (int i = 0; i < 3; ++i) r += "HT " + std::to_string(i + 1) + " : " + montant(FMontantHT[i].Montant) + "\r\n";
  for (int i = 0; i < 3; ++i) r += "TVA " + std::to_string(i + 1) + " : " + montant(FMontantTVA[i].Montant) + "\r\n";
  return r;
}

// Follows the account to its CPT_COMPTE_REF, then that account's TVA_CODE, then the rate of that
// code at a date. The date matters because the rate is looked up for the period, not just for the
// code.
Currency TElementFacture::TauxCompteTiers() const {
  if (FNomCompte.Text.empty()) return Currency();
  const std::string ref = ValeurCompteRoxa("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " +
                                           KELValSQLJet::Instance().Texte(FNomCompte.Text));
  if (ref.empty()) return Currency();
  const std::string code =
      ValeurCompteRoxa("SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(ref));
  if (code.empty()) return Currency();
  // The invoice date when it lies in exercises N and N+1, else the month the journal was last used, else today.
  TDateTime date = 0;
  if (!TryStrToDate(FDate.Text, date) || date < DebutExercice() || date > FinExerciceNPlus(1)) {
    date = 0;
    TKELTable* journal = DataModuleBDDCompta().TableJOURNAL();
    if (journal && !journal->Eof()) {
      const int32_t annee = journal->FieldByName("JNL_DER_ANNEE").AsInteger();
      const int32_t mois = journal->FieldByName("JNL_DER_MOIS").AsInteger();
      // A month that does not form a valid date puts the date back to 0, which leads to today's
      // date below.
      if (annee > 0 && !TryEncodeDate(annee, mois, 1, date)) date = 0;
    }
    // The floor drops the time of day, so the rate is looked up for a whole date.
    if (date == 0) date = std::floor(Now());
  }
  Currency taux;
  LireTauxTVA(code, taux, date);
  return taux;
}

// Works in invoice mode with exactly one base, and an amount of zero counts as unknown. One or
// three known amounts need the account for its rate, while two known amounts are enough by
// themselves.
bool TElementFacture::AjusterMontant() {
  if (!FModeKELFact || FNbHorsTaxe != 1) return false;
  TKELPositionMontant &ttc = FMontantTTC, &ht = FMontantHT[0], &tva = FMontantTVA[0];
  const bool aT = ttc.Montant != Currency(), aB = ht.Montant != Currency(), aV = tva.Montant != Currency();
  const int connus = aT + aB + aV;
  if (connus == 0) return false;
  const bool compte = !FNomCompte.Text.empty();
  const double taux = compte ? TauxCompteTiers().EnDouble() : 0;
  const double T = ttc.Montant.EnDouble(), B = ht.Montant.EnDouble(), V = tva.Montant.EnDouble();
  // With a rate of 20, a total of 120 gives base 100 and VAT 20, a base of 100 gives VAT 20 and
  // total 120, and a VAT of 20 gives base 100 and total 120.
  if (connus == 1 && compte) {
    if (aT) {
      if (taux == 0) {
        // Without VAT the base equals the total. The whole object is copied, its Taux included,
        // not the amount alone.
        ht = ttc;
      } else {
        ht.Montant = ArrondiMontant(T / (1 + taux / 100));
        // VAT is the remainder after the rounded base, not a second rounded product, so the two
        // add up to the total.
        tva.Montant = ArrondiMontant(T - ht.Montant.EnDouble());
      }
    } else if (aB) {
      if (taux == 0) {
        ttc = ht;
      } else {
        tva.Montant = ArrondiMontant(B * taux / 100);
        ttc.Montant = ArrondiMontant(B + tva.Montant.EnDouble());
      }
    } else if (taux != 0) {
      ht.Montant = ArrondiMontant(V * 100 / taux);
      ttc.Montant = ArrondiMontant(ht.Montant.EnDouble() + V);
    }
  } else if (connus == 2) {
    if (aT && aB) tva.Montant = ArrondiMontant(T - B);
    else if (aT && aV) ht.Montant = ArrondiMontant(T - V);
    else ttc.Montant = ArrondiMontant(B + V);
  } else if (connus == 3 && compte && taux != 0) {
    // With three amounts, the pair that agrees with the rate is trusted and the third is
    // recalculated. At 20 percent, 130/100/20 (total, base, VAT) becomes total 120, 120/100/25
    // becomes VAT 20, and 120/90/20 becomes base 100. The order of the tests decides when several
    // pairs agree; if none does, nothing changes.
    if (ArrondiMontant(B * taux / 100) == tva.Montant) ttc.Montant = ArrondiMontant(B + V);
    else if (ArrondiMontant(B * (1 + taux / 100)) == ttc.Montant) tva.Montant = ArrondiMontant(T - B);
    else if (ArrondiMontant(T / (1 + taux / 100)) == ttc.Montant - tva.Montant) ht.Montant = ArrondiMontant(T - V);
  }
  // This exact comparison also covers the cases where nothing was adjusted, so a single known
  // amount without an account returns false.
  return ht.Montant + tva.Montant == ttc.Montant;
}

// ---- Reading of the web platform ----

TFactureJSon::TFactureJSon(const std::string& AdresseWeb) {
  Initialisation();
  FTypeDoc = 1;
  FWebServiceIVarko = std::make_unique<TWebServiceIVarko>(AdresseWeb.empty() ? URLPlateformeWeb() : AdresseWeb);
  FModeKELFact = true;
}

TFactureJSon::~TFactureJSon() = default;

bool TFactureJSon::LADDocument() { return FNumDoc != -1 && FWebServiceIVarko->OCRDocumentDisponible(FNumDoc); }

bool TFactureJSon::AnalyserDocument() {
  if (FNumDoc == -1) return false;
  return LireReponse(FWebServiceIVarko->RecupererInfosLAD(FNumDoc, FFamille));
}

// An absent member leaves its field as it was, but a member that is present with the wrong shape
// refuses the reading. Fields filled before the refusal keep their new values.
bool TFactureJSon::LireReponse(const std::string& Texte) {
  // Stored before parsing, so TexteJSON also gives the text of a reading that was refused.
  FTexteJSON = Texte;
  if (Texte.empty()) return false;
  try {
    const json facture = json::parse(Texte);
    if (!facture.is_object()) return false;
    const struct {
      const char* Nom;
      TKELPosition* Position;
    } premiers[] = {{"Emails", &FEmail}, {"Telephones", &FTelephone}, {"Sirens", &FSiren}};
    for (const auto& p : premiers)
      if (const json* liste = MembreJSONSansCasse(facture, p.Nom)) {
        if (!liste->is_array()) return false;
        // The first entry of the list is the one kept; an empty list is accepted and changes
        // nothing.
        if (!liste->empty()) p.Position->Text = TexteMembreRoxa(liste->front(), "text");
      }
    if (const json* v = MembreJSONSansCasse(facture, "Piece")) FPiece.Text = TexteMembreRoxa(*v, "text");
    if (const json* v = MembreJSONSansCasse(facture, "date")) FDate.Text = TexteMembreRoxa(*v, "text");
    if (const json* v = MembreJSONSansCasse(facture, "tiers")) FNomCompte.Text = TexteMembreRoxa(*v, "compte");
    if (const json* montant = MembreJSONSansCasse(facture, "Montant")) {
      if (!montant->is_object()) return false;
      if (const json* hts = MembreJSONSansCasse(*montant, "HT")) {
        if (!hts->is_array()) return false;
        // The limit of 4 is the size of the FMontantHT and FMontantTVA arrays; further entries are
        // ignored.
        for (size_t i = 0; i < hts->size() && i < 4; ++i) {
          const json& e = (*hts)[i];
          if (const json* ht = MembreJSONSansCasse(e, "HT"))
            FMontantHT[i].Montant = Currency::DepuisDouble(ValeurRoxa(*ht) / 100);
          if (const json* tva = MembreJSONSansCasse(e, "TVA"))
            FMontantTVA[i].Montant = Currency::DepuisDouble(ValeurRoxa(*tva) / 100);
          // A rate of 2000 is stored as 20.00, and the same hundredth scale turns an amount of
          // 12000 into 120.00.
          if (const json* taux = MembreJSONSansCasse(e, "taux")) FMontantHT[i].Taux = Currency::DepuisDouble(taux->get<int64_t>() / 100.0);
        }
      }
      // The sign of the total is dropped, so -12000 is stored as 120.00.
      if (const json* ttc = MembreJSONSansCasse(*montant, "TTC"))
        FMontantTTC.Montant = Currency::DepuisDouble(std::fabs(ValeurRoxa(*ttc)) / 100);
    }
    if (const json* v = MembreJSONSansCasse(facture, "bavoir")) FAvoir = v->get<bool>();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kel
