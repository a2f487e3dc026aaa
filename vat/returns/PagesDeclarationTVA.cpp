// The official pages of a VAT return (see PagesDeclarationTVA.h).
#include "vat/returns/PagesDeclarationTVA.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "reports/U_ChargerVRE.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationAcompteTVA.h"
#include "vat/returns/ModelesPagesTVA.h"

namespace kel {

namespace {

// Chooses the pages that make up a VAT return from its form, taxable kind, group flag and year,
// then works on the figures those pages show. The pages go into three lists, for the form, the
// refund request and the TIC annex, and RubriquesPagesDeclaration reads the chosen layouts to find
// which box references they use. The remaining functions mostly read and write the temporary
// regrouping table TMP_REGROUP, which the pages name as their data source. Marking a return as
// edited is the step that changes the dossier's stored CERFA_TVA row.
enum class TApercu { Formulaire, Remboursement, TIC };

// Fills the TPagesDeclarationTVA it is given, in the order of the calls. It keeps references to
// the context and to the result, so both must outlive it.
class TConstructeurPages {
public:
  TConstructeurPages(const TContexteDeclarationTVA& Contexte, TPagesDeclarationTVA& Pages) : C(Contexte), P(Pages) {}

  void Ajouter(const std::string& Page, TApercu Apercu = TApercu::Formulaire) {
    const std::string repertoire = ParametrageCommun().RepEtat;
    // Zero means that no installed layout was found. Another value names the year folder to read,
    // which may differ from the return's own year.
    const int32_t annee = AnneeModeleTVA(repertoire, C.Annee, Page);
    // A page installed neither for its year nor for the year before is shown on its plain layout.
    const std::string fichier = annee == 0 ? EcrireModeleTVA(Page)
                                           : KELFichier::TrouverSansCasse(repertoire + "/" + std::to_string(annee) + "/" + Page + ".vre");
    std::vector<TPageDeclarationTVA>& liste =
        Apercu == TApercu::Remboursement ? P.Remboursement : Apercu == TApercu::TIC ? P.TIC : P.Formulaire;
    // The number is the page's rank in its own list, so refund and TIC pages each start again at
    // 1. It follows the order of the Ajouter calls, and moving a call renumbers the titles.
    const int n = static_cast<int>(liste.size()) + 1;
    const std::string nom = Apercu == TApercu::Remboursement
                                ? Format("Demande de remboursement 3519 (%d) de %.2d/%.4d", n, C.Mois, C.Annee)
                                : Format("Déclaration de %s (%d) de %.2d/%.4d", TypeCerfaTexte(), n, C.Mois, C.Annee) +
                                      " - " + Page;
    liste.push_back({fichier, fichier + ";DB_TEMP;TMP_REGROUP", nom});
  }
  void Annexe3310A() {
    // The annex depends on AnnexeTVA() here, so callers add it without testing.
    if (!AnnexeTVA()) return;
    for (int i = 1; i <= 6; ++i) Ajouter(Format("3310A%d", i));
  }
  void Remboursement() {
    for (int i = 1; i <= 3; ++i) Ajouter(Format("3519R%d", i), TApercu::Remboursement);
  }
  // The third page belongs to a single year, and the fourth and sixth start from another. With
  // (2024, 2025), a 2023 return gets pages 1, 5 and 2, a 2024 return also gets 3, and a 2025
  // return gets 4 and 6 instead of 3.
  void TIC(int32_t AnneeTroisieme, int32_t AnneeQuatrieme) {
    for (const char* p : {"3310TIC1", "3310TIC5", "3310TIC2"}) Ajouter(p, TApercu::TIC);
    if (C.Annee == AnneeTroisieme) Ajouter("3310TIC3", TApercu::TIC);
    if (C.Annee >= AnneeQuatrieme) {
      Ajouter("3310TIC4", TApercu::TIC);
      Ajouter("3310TIC6", TApercu::TIC);
    }
  }

private:
  const TContexteDeclarationTVA& C;
  TPagesDeclarationTVA& P;
};

}  // namespace

TPagesDeclarationTVA ChargerListeEtatsDeclaration(const TContexteDeclarationTVA& C) {
  TPagesDeclarationTVA pages;
  TConstructeurPages b(C, pages);
  const int32_t a = C.Annee;
  // The order of these tests matters: the two annual forms win over the taxable kind, and the kind
  // wins over the group flag. The last branch is left with the ordinary CA3.
  if (C.TypeTVA == TTypeTVA::ttvaCA12) {
    for (const char* p : {"3517SCA121", "3517SCA122", "3517SCA123", "3517SCA124", "3517SCA125"}) b.Ajouter(p);
    if (a > 2022) b.Ajouter("3517SCA126");
    b.Ajouter("3517DDRS");
    b.TIC(2024, 2025);
  } else if (C.TypeTVA == TTypeTVA::ttvaCA12A) {
    for (const char* p : {"3517BCA12A1", "3517BCA12A2", "3517BCA12A3"}) b.Ajouter(p);
    if (a > 2020) b.Ajouter("3517BCA12A4");
    if (a > 2022) b.Ajouter("3517BCA12A5");
    b.Ajouter("3517DDRB");
    b.TIC(2024, 2025);
  } else if (C.Assujetti == TTypeTVAAssujetti::ttaMembre) {
    for (const char* p : {"3310MAU1", "3310MAU2", "3310MAU3"}) b.Ajouter(p);
  } else if (C.Assujetti == TTypeTVAAssujetti::tta3310A) {
    b.Annexe3310A();
    for (const char* p : {"3310CA3BIS1", "3310CA3BIS2", "3310CA3BIS3"}) b.Ajouter(p);
    // The TIC years are one later on this form and on the CA3 forms below than on the annual ones,
    // so page 3 goes with 2025 and pages 4 and 6 start in 2026.
    b.TIC(2025, 2026);
  } else if (C.Assujetti == TTypeTVAAssujetti::ttaUnique) {
    for (const char* p : {"3310CA31", "3310CA32", "3310CA33"}) b.Ajouter(p);
    b.Remboursement();
  } else if (C.Groupe) {
    for (int i = 1; i <= 5; ++i) b.Ajouter(Format("3310CA3G%d", i));
    b.TIC(2025, 2026);
    b.Remboursement();
  } else {
    b.Ajouter("3310CA31");
    b.Ajouter("3310CA32");
    // The third page exists here only after 2021, while the single taxable person's branch adds it
    // for any year.
    if (a > 2021) b.Ajouter("3310CA33");
    b.Annexe3310A();
    b.TIC(2025, 2026);
    b.Remboursement();
  }
  return pages;
}

std::vector<std::string> RubriquesPagesDeclaration(const TPagesDeclarationTVA& Pages) {
  std::vector<std::string> rubriques;
  std::set<std::string> vues;
  for (const auto* liste : {&Pages.Formulaire, &Pages.Remboursement, &Pages.TIC})
    for (const TPageDeclarationTVA& p : *liste) {
      TStringList codes;
      ListerRubriquesEtat(p.Fichier, codes, false);
      for (const std::string& code : codes) {
        const size_t pv = code.find(';');
        if (pv == std::string::npos) continue;
        const std::string ref = code.substr(pv + 1);
        // A reference is kept once, at its first appearance across the three lists: "HT;08" and
        // "TVA;08" give a single "08". Codes without a semicolon or with nothing after it are
        // skipped.
        if (!ref.empty() && vues.insert(ref).second) rubriques.push_back(ref);
      }
    }
  return rubriques;
}

void MarquerNeantTVA() {
  // One non-zero base or tax is enough for the return not to be nil; an empty table counts as nil.
  const bool vide = KELBdd::CreerRequete(BaseTempTVA(), "SELECT REF FROM TMP_REGROUP WHERE HT <> 0 OR TVA <> 0")->Eof();
  // The empty text is written too, so that an earlier "X" does not survive once amounts have been
  // entered.
  TRegroupTVA::EcrireTexte("NEANT", vide ? "X" : "");
}

bool MontantsNegatifsTVA() { return !KELBdd::CreerRequete(BaseTempTVA(), "SELECT REF FROM TMP_REGROUP WHERE TVA < 0")->Eof(); }

// Takes a code such as "HT;08", where the part before the semicolon names the column, in either
// case, and the rest is the box. Codes for other columns, or without a box, are ignored before any
// row is created.
void ReporterCalculTVA(const std::string& Code, double Valeur) {
  const size_t pv = Code.find(';');
  if (pv == std::string::npos) return;
  const std::string colonne = UpperCase(Trim(Code.substr(0, pv)));
  const std::string ref = Code.substr(pv + 1);
  if (ref.empty() || (colonne != "HT" && colonne != "TVA")) return;
  // The row is made first if needed, so that the write below has one to fill.
  TRegroupTVA::AjouterSiAbsente(ref);
  const Currency montant = Currency::DepuisDouble(Valeur);
  if (colonne == "HT")
    TRegroupTVA::EcrireHT(ref, montant);
  else
    TRegroupTVA::EcrireTVA(ref, montant);
}

bool RemboursementDifferentTVA(const TContexteDeclarationTVA& Contexte) {
  if (Contexte.TypeTVA != TTypeTVA::ttvaCA3) return false;
  Currency credit;
  // The ordinary and the group form keep the refund in different boxes. If neither row exists the
  // credit stays at zero, and a filled 3519_DDRBST then counts as different.
  for (const char* r : {"26", "G26"})
    if (TRegroupTVA::Existe(r)) credit = TRegroupTVA::TVA(r);
  return credit != TRegroupTVA::TVA("3519_DDRBST");
}

void CopierSignataireRemboursementTVA(const TContexteDeclarationTVA& C) {
  CopierSignataireRemboursementTVA(C.Annee, C.Mois, C.AssujettiEntier());
}

void CopierSignataireRemboursementTVA(int32_t Annee, int32_t Mois, int32_t Assujetti) {
  // A negative Assujetti drops the condition, so earlier returns of all kinds are searched.
  const std::string genre = Assujetti < 0 ? std::string() : Format("CERFA_TVA.CT_ASSUJETTI = %d AND ", Assujetti);
  std::vector<std::pair<std::string, std::string>> textes;
  {
    // Year and month are compared as one number, which keeps the order across a year end: December
    // 2023 is 202312, below 202401. The return's own month is excluded by the strict comparison.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TEXTE FROM LIGNE_CERFA_TVA INNER JOIN CERFA_TVA ON "
               "LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE WHERE LIGNE_CERFA_TVA.LCT_REF IN (\"3519_NOM\", \"3519_QUA\", "
               "\"VILLE\") AND %s(CERFA_TVA.CT_ANNEE * 100 + CERFA_TVA.CT_MOIS) < %d ORDER BY "
               "LIGNE_CERFA_TVA.LCT_CODE DESC",
               genre, Annee * 100 + Mois));
    for (q->First(); !q->Eof() && textes.size() < 3; q->Next())
      textes.emplace_back(q->Fields()[0]->AsString(), q->Fields()[1]->AsString());
  }
  // The texts were copied out first, so the query on the dossier database is closed before the
  // temporary table is written.
  for (const auto& [ref, texte] : textes) TRegroupTVA::EcrireTexte(ref, texte);
}

void MarquerDeclarationEditeeTVA(const TContexteDeclarationTVA& C) {
  // Year and month alone do not identify a return: the group flag and the kind separate those
  // sharing a month, and instalments are left out.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CERFA_TVA SET CT_EDITE = TRUE WHERE CT_ANNEE = %d AND CT_MOIS = %d AND "
                                            "CT_ACOMPTE = FALSE AND CT_GROUPE = %s AND CT_ASSUJETTI = %d",
                                            C.Annee, C.Mois, BooleenSQLTVA(C.Groupe), C.AssujettiEntier()));
}

}  // namespace kel
