// The VAT settings of the accounts (see ParamComptesHT.h).
#include "vat/settings/ParamComptesHT.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "vat/common/OutilsTVA.h"
#include "vat/settings/ParamTVA.h"

namespace kel {

namespace {

// Decides which VAT columns of an account may be edited, checks an account's settings, and writes
// them by SQL to the web copy or, for a whole root, to the dossier too. The root lists from
// LireRacinesComptesHT feed the locking, display and choice rules, so they must be loaded first.
// The two line lists are the reference both for checking one account and for the closing message
// over the whole table.
std::string LitHT(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

bool Debute(const std::string& Compte, const char* Racine) { return Compte.rfind(Racine, 0) == 0; }

bool ClientOuFournisseur(const TCompteHT& C) { return C.Categorie == "C" || C.Categorie == "F"; }

}  // namespace

const std::vector<TChampCA3CA12>& LignesHTCA3() {
  // Built once and returned by reference, which lets ControlerCompteHT keep a reference to it.
  // Some captions occur twice, such as those of A4 and E4, so only the code tells two lines apart.
  static const std::vector<TChampCA3CA12> lignes = {
      {"A1", "Ventes, prestations de services"},
      {"A2", "Autres opérations imposables"},
      {"A3", "Achats de prestations de services intracommunautaires"},
      {"A4", "Importations (autres que les produits pétroliers)"},
      {"A5", "Sorties de régime fiscal suspensif (autres que les produits pétroliers)"},
      {"B1", "Mise à la consommation de produits pétroliers"},
      {"B2", "Acquisitions intracommunautaires"},
      {"B3", "Livraisons d'électricité, de gaz naturel, de chaleur ou de froid imposables en France"},
      {"B4", "Achats de biens ou de prestations de services réalisés auprès d'un assujetti non établi en France"},
      {"B5", "Régularisations"},
      {"E1", "Exportations hors UE"},
      {"E2", "Autres opérations non imposables"},
      {"E3", "Ventes à distance taxables dans un autre Etat membre au profit des personnes non assujetties"},
      {"E4", "Importations (autres que les produits pétroliers)"},
      {"E5", "Sorties de régime fiscal suspensif (autres que les produits pétroliers)"},
      {"E6", "Importations placées sous régime fiscal suspensif (autres que les produits pétroliers)"},
      {"F1", "Acquisitions intracommunautaires"},
      {"F2", "Livraisons intracommunautaires à destination d’une personne assujettie"},
      {"F3", "Livraisons d'électricité, de gaz naturel, de chaleur ou de froid non imposables en France"},
      {"F4", "Mises à la consommation de produits pétroliers"},
      {"F5", "Importations de produits pétroliers placées sous régime fiscal suspensif"},
      {"F6", "Achats en franchise"},
      {"F7", "Ventes de biens ou prestations de services réalisées par un assujetti non établi en France"},
      {"F8", "Régularisations"},
      {"F9", "Opérations internes (Groupe TVA assujetti unique)"}};
  return lignes;
}

const std::vector<TChampCA3CA12>& LignesHTCA12() {
  static const std::vector<TChampCA3CA12> lignes = {
      {"00", "Achats en franchise (RSA)"},
      {"01", "Achats en franchise (RSI) / Exportation hors UE (RSA)"},
      {"02", "Exportations hors UE (RSI) / Autres ONI (RSA)"},
      {"2A", "Ventes à distance taxables dans un autre Etat membre au profit de personnes non assujetties (RSA)"},
      {"03", "Autres opérations non imposables (RSI) / Livraisons intracommunautaires à destination d’une personne "
             "assujettie (RSA)"},
      {"3A", "Ventes à distance taxables dans un autre Etat membre au profit de particuliers (consommateurs finaux) "
             "personnes non assujetties - ventes B to C (RSI)"},
      {"3B", "ONI - Livraisons électricité/gaz naturel/etc. (RSA)"},
      {"3C", "Importations (autres que les produits pétroliers (RSA)"},
      {"3D", "Acquisitions intracommunautaires (RSA)"},
      {"04", "Livraisons intracommunautaires à destination d'une personne assujettie (RSI) / Taux normal 20% (RSA)"},
      {"4B", "Ventes de B/S par un assujetti non établi en France (RSI)"},
      {"4D", "Livraisons de électricité/gaz naturel/etc. non imposable (RSI)"},
      {"5A", "Taux normal 20% (RSI) / Taux normal 10% (RSA)"},
      {"5B", "Taux normal 20% sur les produits pétroliers (RSI)"},
      {"5C", "Taux réduit 5,5% (RSA)"},
      {"06", "Taux réduit 5,5% (RSI) / Taux réduit 2.1% (RSA)"},
      {"6C", "Taux réduit 10% (RSI)"},
      {"07", "Taux normal 8,5% (RSI & RSA)"},
      {"7B", "Autres (RSA)"},
      {"08", "Taux réduit 2,1% (RSI) / Ancien taux (RSA)"},
      {"8B", "Autres (RSI)"},
      {"09", "Opérations imposables à taux particulier (RSI & RSA)"},
      {"9A", "Taux réduit 13% sur les produits pétroliers (RSI)"},
      {"9B", "Livraisons de électricité/gaz naturel/etc. non imposable (RSA)"},
      {"9C", "Achats de prestations de services intracom (RSA)"},
      {"10", "Anciens taux (RSI) / Cessions d'immobilisation(RSA)"},
      {"AA", "Livraisons électricité/gaz naturel/etc. imposables (RSI)"},
      {"AB", "Achats de biens ou de prestations de services hors France (RSI)"},
      {"AC", "Achats de prestations de services intracom (RSI)"},
      {"11", "Cessions d'immobilisations (RSI) / Livraisons à soi-même (RSA)"},
      {"12", "Livraisons à soi-même (RSI) / Autres opérations imposables (RSA)"},
      {"13", "Autres opérations imposables (RSI) / Autres opérations intracom (RSA)"},
      {"14", "TVA antérieurement déduite à reverser (RSA)"},
      {"I1", "Taux normal 20% (RSA)"},
      {"I2", "Taux réduit 10% (RSA)"},
      {"I3", "Taux réduit 8,5% (RSA)"},
      {"I4", "Taux réduit 5.5% (RSA)"},
      {"I5", "Taux réduit 2.1% (RSA)"},
      {"I6", "Taux réduit 1.05% (RSA)"}};
  return lignes;
}

TRacinesComptesHT LireRacinesComptesHT() {
  TRacinesComptesHT r;
  ChargerRacinesParamTVA(r.TTC, r.Inv6, r.Franchise);
  return r;
}

// Tells whether an account starts with one of the roots of a ";"-separated list. With "6; 706;"
// the loop tries "6", then "706", and stops on the empty remainder, so account 7061 is matched by
// the second root. An empty list matches nothing.
bool SousRacine(const std::string& Compte, const std::string& Racines) {
  std::string reste = Racines;
  while (!reste.empty()) {
    const size_t p = reste.find(';');
    const std::string racine = Trim(reste.substr(0, p));
    reste = p == std::string::npos ? std::string() : reste.substr(p + 1);
    // A blank entry, as from ";;", must be skipped, because an empty prefix would match every
    // account.
    if (!racine.empty() && Compte.rfind(racine, 0) == 0) return true;
  }
  return false;
}

// Answers whether a column is read-only for this account, from its category and its place under
// the roots. Columns 0 and 1 are locked for every account; a number outside 0 to 8 raises
// EGestion, so a new column needs its own case here.
bool ColonneTVACompteVerrouillee(const TCompteHT& C, int Colonne, const TRacinesComptesHT& R) {
  const bool tiers = ClientOuFournisseur(C);
  const bool ttc = SousRacine(C.Code, R.TTC);
  switch (Colonne) {
    case 0:
    case 1: return true;
    case 2: return !tiers && !ttc;
    case 3: return !tiers;
    case 4: return tiers || ttc;
    case 5:
    case 6: return ttc;
    case 7:
    case 8:
      // The franchise roots are tested first and win over the locks below, so even a client
      // account under one of them keeps both columns open.
      if (SousRacine(C.Code, R.Franchise)) return false;
      // An account whose SensCompteHT is 2 stays locked unless it is flagged intra-community or
      // falls under the Inv6 roots. Those two exceptions do not lift the lock of a client,
      // supplier or TTC account.
      return tiers || ttc || (SensCompteHT(C.Code, false) == 2 && !C.IntraComm && !SousRacine(C.Code, R.Inv6));
    default: break;
  }
  throw EGestion("Colonne non gérée !");
}

bool CompteHTAffiche(const TCompteHT& C, const TRacinesComptesHT& R, bool Desactives) {
  // Only an Actif of "N" hides an account here; an empty or other value goes on to the test of its
  // kind.
  if (C.Actif == "N" && !Desactives) return false;
  return ClientOuFournisseur(C) || SensCompteHT(C.Code, true) != 0 || Debute(C.Code, "4191") || Debute(C.Code, "4886") ||
         Debute(C.Code, "4887") || SousRacine(C.Code, R.TTC);
}

// Checks in order and stops at the first fault, with one warning and false. C can be modified even
// then: a refused line code is cleared and an accepted CA3 may already be trimmed, so the record
// can differ from the one passed in.
bool ControlerCompteHT(TCompteHT& C, const TRacinesComptesHT& R) {
  const auto refuser = [](const std::string& Message) {
    KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    return false;
  };
  if (C.TypeTVA != "D" && C.TypeTVA != "E") return refuser("Vous devez spécifier un type de TVA (D ou E) !");
  if (!Trim(C.CodeTVA).empty() && !ExisteCodeTVA(Trim(C.CodeTVA)))
    return refuser("Le code TVA que vous avez indiqué n'existe pas !");
  if (!Trim(C.CompteRef).empty() &&
      !KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE", "WHERE CPT_CODE = " + LitHT(Trim(C.CompteRef))))
    return refuser("Le compte hors taxe que vous avez indiqué n'existe pas !");
  // Column 7 answers for both lines because columns 7 and 8 share one case. On a locked account
  // the lines are still checked, but valid ones are not trimmed.
  const bool ouvertes = !ColonneTVACompteVerrouillee(C, 7, R);
  const struct {
    std::string* Valeur;
    const std::vector<TChampCA3CA12>& Liste;
    const char* Message;
  } lignes[] = {{&C.CA3, LignesHTCA3(), "Le code CA3 : \"%s\" n'existe pas ! "},
                {&C.CA12, LignesHTCA12(), "Le code CA12 : \"%s\" n'existe pas ! "}};
  for (const auto& l : lignes) {
    if (!Trim(*l.Valeur).empty() && !LigneDansListe(l.Liste, *l.Valeur)) {
      // Copied before the clear, since the message must still quote the refused code. A bad CA3
      // returns from here, so CA12 is not examined until the next call.
      const std::string valeur = *l.Valeur;
      l.Valeur->clear();
      return refuser(Format(l.Message, valeur) + "\r\nVeuillez selectionner un code dans la liste déroulante.");
    }
    if (ouvertes) *l.Valeur = Trim(*l.Valeur);
  }
  return true;
}

// Gives the type to use without changing C: a client whose reference account is a services one
// gets "E", everything else keeps its own type.
std::string TypeTVAApresCompteHT(const TCompteHT& C) {
  return C.Categorie == "C" && EstComptePrestations(Trim(C.CompteRef)) ? std::string("E") : C.TypeTVA;
}

std::vector<std::string> RacinesChoixCompteHT(const TCompteHT& C, const TRacinesComptesHT& R) {
  // Tested before the category, so a client account under a TTC root is offered both the class-6
  // and class-7 sides. The last list serves suppliers and every remaining account.
  if (SousRacine(C.Code, R.TTC)) return {"6", "7", "20", "21", "23", "4886", "4887"};
  if (C.Categorie == "C") return {"7", "4887"};
  return {"6", "20", "21", "23", "4886"};
}

// Sends one account's settings to the web base, or returns false with nothing written when it is
// not connected. This is a plain UPDATE on CPT_CODE, so an account absent from the web base is not
// created.
bool RecopierCompteHTWeb(const TCompteHT& C, bool HTAuto) {
  if (!DossierWebConnecte(true)) return false;
  KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                      "UPDATE COMPTE SET CPT_COMPTE_REF = " + LitHT(C.CompteRef) + ", TVA_CODE = " + LitHT(C.CodeTVA) +
                          ", CPT_INTRA_COMM = " + (C.IntraComm ? "1" : "0") + ", CPT_TYPE_TVA = " + LitHT(C.TypeTVA) +
                          ", CPT_CA3 = " + LitHT(C.CA3) + ", CPT_CA12 = " + LitHT(C.CA12) +
                          ", CPT_HT_AUTO = " + (HTAuto ? "1" : "0") + " WHERE CPT_CODE = " + LitHT(C.Code));
  return true;
}

std::string MessageControleLignesHT() {
  std::string comptes;
  // The parentheses the lines' condition needs: every account of classes 2, 7 and 8, and the reverse-charge
  // class-6 ones, each only when it carries a line.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_CA3, CPT_CA12 FROM COMPTE WHERE ((LEFT(CPT_CODE, 1) IN (\"2\", \"7\", \"8\")) "
                     "OR ((LEFT(CPT_CODE, 1) = \"6\") AND (CPT_INTRA_COMM = TRUE))) AND ((CPT_CA3 <> \"\") OR "
                     "(CPT_CA12 <> \"\")) ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    // Trimmed so that a column holding only spaces counts as empty and does not put the account in
    // the message.
    const std::string ca3 = Trim(q->Fields()[1]->AsString()), ca12 = Trim(q->Fields()[2]->AsString());
    if ((!ca3.empty() && !LigneDansListe(LignesHTCA3(), ca3)) || (!ca12.empty() && !LigneDansListe(LignesHTCA12(), ca12)))
      comptes += q->Fields()[0]->AsString() + "  ";
  }
  if (comptes.empty()) return std::string();
  return "Veuillez vérifier le paramétrage du/des compte(s) : \r\n" + comptes + "\r\n" +
         "La valeur que vous avez saisie pour une des colonnes CA3/CA12 ne correspond pas à la liste préétablie !" +
         "\r\n\r\nVoulez-vous tout de même fermer la fenêtre ?";
}

// Refuses the roots of client and supplier accounts. An empty root passes, and in
// AffecterCodeTVARacine it then means every other account.
bool RacineAffectationAdmise(const std::string& Racine) {
  const std::string r = Trim(Racine);
  if (!r.empty() && (r[0] == 'F' || r[0] == 'C')) {
    KelMessageDlg::Afficher("Impossible d'assigner un code TVA pour les comptes Client / Fournisseur !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

// Sets the VAT code in bulk on the accounts under a root. The code is written even when empty,
// whereas a blank CA3 or CA12 leaves that column as it was.
void AffecterCodeTVARacine(const std::string& Racine, const std::string& CodeTVA, const std::string& CA3,
                           const std::string& CA12) {
  std::string requete = "UPDATE COMPTE SET TVA_CODE = " + LitHT(CodeTVA);
  if (!Trim(CA3).empty()) requete += ", CPT_CA3 = " + LitHT(Trim(CA3));
  if (!Trim(CA12).empty()) requete += ", CPT_CA12 = " + LitHT(Trim(CA12));
  // Repeats the exclusion of RacineAffectationAdmise in the statement itself: an empty root adds
  // no LIKE, and without this condition the update would reach client and supplier accounts.
  requete += " WHERE LEFT(CPT_CODE, 1) <> \"F\" AND LEFT(CPT_CODE, 1) <> \"C\"";
  if (!Trim(Racine).empty()) requete += " AND CPT_CODE LIKE " + LitHT(Trim(Racine) + "*");
  KELBdd::ExecuterSQL("DB_D_COMPTA", requete);
  if (DossierWebConnecte(true)) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requete);
}

}  // namespace kel
