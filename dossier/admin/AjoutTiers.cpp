// Third party from a SIREN (see AjoutTiers.h).
#include "dossier/admin/AjoutTiers.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

// Turns company register data into the accounting record of a supplier or customer: a lookup
// object asks one of two services, then static rules choose an account code, fill a TInfosTiers,
// check it and write it by SQL. The TInfosTiers carries the data from rule to rule, so the order
// counts: PrendreEntreprise sets RaisonSociale, from which ProposerCompte derives NomCompte, and
// LireTiersExistant and Enregistrer find their rows by that NomCompte. Enregistrer repeats none of
// the checks of Verifier, so a caller has to run Verifier first.
std::string LitteralTiers(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Only the space character separates words, and runs of blanks give no empty word: "SA  DUPONT"
// gives "SA" and "DUPONT". An empty or all-blank text gives an empty vector, so a caller that
// takes front() must first make sure the trimmed name is not empty.
std::vector<std::string> Mots(const std::string& Texte) {
  std::vector<std::string> mots;
  std::string m;
  for (char c : Texte) {
    if (c == ' ') {
      if (!m.empty()) mots.push_back(m);
      m.clear();
    } else {
      m += c;
    }
  }
  // The last word has no blank after it to close it; without this push "DUPONT" alone would give
  // no word.
  if (!m.empty()) mots.push_back(m);
  return mots;
}

std::string SansBlanc(const std::string& Texte) {
  std::string r;
  for (char c : Texte)
    if (c != ' ') r += c;
  return r;
}

std::string Initiales(const std::string& Texte) {
  std::string r;
  // m[0] exists because Mots returns no empty word. "BOULANGERIE DU PORT" gives "BDP".
  for (const std::string& m : Mots(Texte)) r += m[0];
  return r;
}

// A candidate code: the root and the text, cut to its first 12 characters when longer than 13.
std::string Code(const std::string& Racine, const std::string& Texte) {
  // The limit and the cut differ: 13 characters pass whole, while 14 or more come out as 12. "F"
  // and "BOULANGERIEDUPORT" make 18 characters and give "FBOULANGERIE".
  const std::string code = Racine + Texte;
  return code.size() > 13 ? code.substr(0, 12) : code;
}

// Upper case, keeping blank, ".", digits, A to Z and "_".
std::string Nettoyer(const std::string& Code) {
  std::string r;
  // The upper-casing comes before the filter, which would otherwise drop lower-case letters.
  // "Dupont-Fils" gives "DUPONTFILS": a refused character is removed, not replaced by a blank.
  for (char c : UpperCase(Code))
    if (c == ' ' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) r += c;
  return r;
}

}  // namespace

// The mode decides which of the two service pointers is filled; the other stays null, and
// RecupererInfosEntreprise relies on the same mode to pick the one it may call.
TKELInfoApiEntreprise::TKELInfoApiEntreprise(TAppelApi Mode) : FModeAcces(Mode) {
  if (Mode == aaWEB) {
    FWebServiceIDossier = std::make_unique<TWebServiceIDossier>(URLPlateformeWeb());
  } else {
    FKelUtils = CreerDialogueQuibClient<TKELUtils>(true);
    // A null component does not make the construction fail: the object stays usable, and each
    // lookup then returns an empty list with its own error text.
    if (FKelUtils) FKelUtils->Connecter();
  }
}

TKELInfoApiEntreprise::TKELInfoApiEntreprise(const std::string& AdresseWeb)
    : FModeAcces(aaWEB), FWebServiceIDossier(std::make_unique<TWebServiceIDossier>(AdresseWeb)) {}

// Defined here and not in the header, where the two service classes are only forward-declared:
// unique_ptr needs the complete type to delete its object.
TKELInfoApiEntreprise::~TKELInfoApiEntreprise() = default;

TArrayOfInfosEntreprise TKELInfoApiEntreprise::RecupererInfosEntreprise(const std::string& Siren, const std::string& Ville,
                                                                        const std::string& Departement,
                                                                        const std::string& CodePostal) {
  // The error text belongs to the latest call only; without this reset, a lookup that succeeds
  // would still show the failure of the one before.
  FMessageErreurRecuperation.clear();
  TArrayOfInfosEntreprise r;
  if (FModeAcces == aaWEB) {
    r = FWebServiceIDossier->RecupererInfosEntreprise(Siren, Ville, Departement, CodePostal);
    // The service's message is read only for an empty list, so a caller can take a non-empty
    // message as the sign that no company came back.
    if (r.empty()) FMessageErreurRecuperation = FWebServiceIDossier->MessageErreur();
  } else if (FKelUtils) {
    r = FKelUtils->RecupererInfosEntreprise(Siren, Ville, Departement, CodePostal);
    if (r.empty()) FMessageErreurRecuperation = FKelUtils->MessageErreurComplet();
  } else {
    FMessageErreurRecuperation = "Composant client indisponible";
  }
  return r;
}

// The order is the priority, since ProposerCompte stops at the first code that exists: whole name,
// first word, initials, then ever shorter beginnings. "DUPONT SARL" gives "DUPONTSARL", "DUPONT",
// "DS", then "DUPONTSAR" down to "DUP". Repeats are not removed ("DUPONT" comes back here as a
// beginning) and merely cost another query.
std::vector<std::string> TRegleAjoutTiers::Candidats(const std::string& Nom) {
  const std::string nom = Trim(Nom);
  std::vector<std::string> c;
  if (nom.empty()) return c;
  const std::string sansBlanc = SansBlanc(nom);
  c.push_back(sansBlanc);
  c.push_back(Mots(nom).front());
  c.push_back(Initiales(nom));
  // The name is not empty here, so the minimum is at least 1 and the unsigned subtraction cannot
  // wrap. Beginnings have 11 characters at most and 3 at least; a name of 3 characters or fewer
  // starts with n at 2 or below and adds none.
  for (size_t n = std::min<size_t>(sansBlanc.size(), 12) - 1; n >= 3 && n < sansBlanc.size(); --n) c.push_back(sansBlanc.substr(0, n));
  return c;
}

void TRegleAjoutTiers::ProposerCompte(TInfosTiers& Tiers, const std::string& Racine) {
  Tiers.NomCompte.clear();
  const std::string nom = Trim(Tiers.RaisonSociale);
  // A blank name leaves NomCompte empty, which Verifier refuses. The test also guarantees that
  // Mots(nom) has a first word further down.
  if (nom.empty()) return;
  for (const std::string& candidat : Candidats(nom)) {
    // The candidate is cut before the search, so the lookup compares with a code of the length
    // this file would itself propose.
    const std::string code = Code(Racine, candidat);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB, CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = " + LitteralTiers(code));
    if (q->Eof()) continue;
    // From here the chart wins: its label replaces the one PrendreEntreprise took from the
    // register, and the return skips the making of a new code.
    Tiers.NomCompte = q->FieldByName("CPT_CODE").AsString();
    Tiers.LibelleCompte = q->FieldByName("CPT_LIB").AsString();
    Tiers.CompteHT = q->FieldByName("CPT_COMPTE_REF").AsString();
    return;
  }
  const std::string sansBlanc = SansBlanc(nom);
  std::string code;
  // A new code takes the whole name if it fits in 13 characters with the root, else the first word
  // when the name has fewer than two blanks, else the initials. With "F", "ETABLISSEMENTS MARTIN"
  // gives "FETABLISSEME" and "BOULANGERIE DU PORT" gives "FBDP". Blanks are counted, not words, so
  // a doubled blank counts as two.
  if (Racine.size() + sansBlanc.size() <= 13) code = Racine + sansBlanc;
  else if (std::count(nom.begin(), nom.end(), ' ') < 2) code = Code(Racine, Mots(nom).front());
  else code = Racine + Initiales(nom);
  Tiers.NomCompte = Nettoyer(code);
}

std::string TRegleAjoutTiers::Couper(const std::string& Texte, size_t Caracteres) {
  size_t n = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    // In UTF-8 the bytes of the form 10xxxxxx continue a character and are not counted. The cut
    // therefore falls on the first byte of a character and never splits one: "Été" cut to 2 gives
    // "Ét", which is 3 bytes.
    if ((static_cast<unsigned char>(Texte[i]) & 0xC0) == 0x80) continue;
    if (n++ == Caracteres) return Texte.substr(0, i);
  }
  return Texte;
}

// Tiers.Siren is read here but not written, so it must already hold the company's SIREN: it
// decides whether the number read on the document still applies, and the computed number comes
// from it. NomCompte is left alone and goes on reflecting the former name until ProposerCompte
// runs again.
void TRegleAjoutTiers::PrendreEntreprise(TInfosTiers& Tiers, const TInfosEntreprise& Entreprise, const std::string& SirenOrigine,
                                         const std::string& NumIntracomDocument) {
  Tiers.RaisonSociale = Tiers.LibelleCompte = Couper(Entreprise.RaisonSociale, 30);
  Tiers.Ville = Entreprise.Ville;
  Tiers.CodePostal = Entreprise.CodePostal;
  Tiers.Nic = Entreprise.Nic;
  // The 27 characters include the street type and the blank after it: "RUE" leaves 23 for the
  // street name. The street number goes apart, into NumeroVoie.
  Tiers.Adresse = Couper(Entreprise.Adr_Type + " " + Entreprise.Adr_Libelle, 27);
  Tiers.NumeroVoie = Entreprise.Adr_Numero;
  if (!Entreprise.Num_Intracom.empty()) Tiers.NumIntracom = Entreprise.Num_Intracom;
  else if (Tiers.Siren == SirenOrigine && !NumIntracomDocument.empty()) Tiers.NumIntracom = NumIntracomDocument;
  else Tiers.NumIntracom = NumeroTVAIntracom(Tiers.Siren, 0);
}

std::string TRegleAjoutTiers::Bandeau(bool ServiceEchoue, const std::string& Siren, const std::string& NomCompte) {
  // A failure replaces the whole banner, so the SIREN and the account are ignored in that case.
  if (ServiceEchoue)
    return "Le logiciel ne peut pas contacter le service de recherche de tiers basé sur le SIREN. \r\nLe service semble "
           "indisponible pour le moment. La création automatique de tiers est désactivée temporairement\r\nafin que vous "
           "puissiez continuer la saisie";
  std::string b = "\r\nLe tiers n'a pas été détecté sur la facture.\r\n";
  if (!Trim(Siren).empty()) b += Format("Le Siren \"%s\" a été trouvé.", Siren.c_str()) + "\r\n";
  if (!NomCompte.empty()) b += "Les informations ci-dessous ont été determinées via les données de l'INSEE.";
  return b;
}

void TRegleAjoutTiers::SignalerEchecRecherche(const std::string& Erreur) {
  // RecupererInfosEntreprise leaves its error text empty when it finds companies, so its message
  // can be passed here after any lookup without causing a report.
  if (Erreur.empty()) return;
  const std::string message = "Erreur appel OpenDataSoft :" + Erreur;
  KELLog::Signaler(message);
  TErreurInattendue::EnvoyerInformation(message);
}

// The length is tested before the prefix, so "F" alone is refused as too short and "401" for its
// first letter. The comparison is case-sensitive: "f12" is refused. An empty code passes here but
// not in Verifier.
std::optional<std::string> TRegleAjoutTiers::VerifierCompteSaisi(const std::string& Code) {
  if (Code.empty()) return std::nullopt;
  if (Code.size() == 1) return std::string("Le compte doit comporter au minimum deux caractères !");
  if (Code[0] != 'F' && Code[0] != 'C') return std::string("Vous devez saisir un compte fournisseur ou client !");
  return std::nullopt;
}

// The outer parentheses hold the OR terms together; without them the "AND" that both callers put
// in front would bind to the first term only.
std::string TRegleAjoutTiers::ExpressionComptesAssocies(bool Achat) {
  return Achat ? "((CPT_CODE = '6*') OR (CPT_CODE = '20*') OR (CPT_CODE = '21*') OR (CPT_CODE = '4886*'))"
               : "((CPT_CODE = '7*') OR (CPT_CODE = '4887*'))";
}

std::string TRegleAjoutTiers::FiltreComptesAssocies(bool Achat) {
  return "(CPT_COL = FAUX) AND " + ExpressionComptesAssocies(Achat);
}

// Rewriting the filter expression character by character keeps a single list of accounts for both
// forms: "(CPT_CODE = '6*')" becomes "(CPT_CODE LIKE '6%')". This holds as long as "=" and "*"
// appear in that expression only as operator and wildcard.
std::string TRegleAjoutTiers::ConditionComptesAssocies(bool Achat) {
  std::string e = ExpressionComptesAssocies(Achat);
  std::string r;
  for (char c : e) {
    if (c == '=') r += "LIKE";
    else if (c == '*') r += '%';
    else r += c;
  }
  return "(CPT_COL = FALSE) AND " + r;
}

std::string TRegleAjoutTiers::FiltreComptesTiers(bool Achat) {
  return Achat ? "(CPT_CODE >= 'F') AND (CPT_CODE <= 'Fzzzzzzzzzzzz')" : "(CPT_CODE >= 'C') AND (CPT_CODE <= 'Czzzzzzzzzzzz')";
}

// NomCompte is the search key and must be set before the call. When no row is found, no field is
// touched; when one is, LibelleCompte, CompteHT and Nic still keep what they held, as they are not
// read here.
bool TRegleAjoutTiers::LireTiersExistant(TInfosTiers& t, bool Commun) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Commun ? "DB_C_COMPTA" : "DB_D_COMPTA",
      Format("SELECT TIER_SIREN, TIER_RS, TIER_NAT_VOIE, TIER_POSTAL, TIER_BUREAU, TIER_TEL, TIER_ADR_EMAIL, TIER_ZONE_OCR, "
             "TIER_NUM_VOIE, TIER_CEE FROM TIERS WHERE CPT_CODE = %s",
             LitteralTiers(t.NomCompte).c_str()));
  if (q->Eof()) return false;
  const auto v = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
  t.Siren = v("TIER_SIREN");
  t.RaisonSociale = v("TIER_RS");
  t.Adresse = v("TIER_NAT_VOIE");
  t.CodePostal = v("TIER_POSTAL");
  t.Ville = v("TIER_BUREAU");
  t.Telephone = v("TIER_TEL");
  t.Mail = v("TIER_ADR_EMAIL");
  t.ZoneLibre = v("TIER_ZONE_OCR");
  t.NumeroVoie = v("TIER_NUM_VOIE");
  t.NumIntracom = v("TIER_CEE");
  return true;
}

std::optional<std::string> TRegleAjoutTiers::Verifier(const TInfosTiers& Tiers) {
  // The emptiness test comes first because NomCompte[0] is read right after it.
  const bool prefixe = !Tiers.NomCompte.empty() && (Tiers.NomCompte[0] == 'F' || Tiers.NomCompte[0] == 'C');
  if (prefixe && !Tiers.LibelleCompte.empty()) return std::nullopt;
  if (Tiers.NomCompte.empty()) return std::string("Veuillez renseigner un compte !");
  // The label is looked at before the type, so "401" without a label is first refused for the
  // label, and for its type only once a label is there.
  if (!Tiers.LibelleCompte.empty()) return std::string("Le compte doit être de type client ou fournisseur !");
  return std::string("Veuillez renseigner un libellé pour le compte !");
}

// The account goes to the dossier's own COMPTE even when the third party goes to the commons;
// Commun chooses only the base of TIERS.
void TRegleAjoutTiers::Enregistrer(const TInfosTiers& t, bool Commun) {
  const std::string code = LitteralTiers(t.NomCompte);
  // On an existing account only the label and the associated account change; its category and
  // lettrable flag stay as they are. A new account takes the first letter of its code as category,
  // hence the need for the "F" or "C" that Verifier demands.
  if (KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", t.NomCompte))
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_LIB = " + LitteralTiers(t.LibelleCompte) +
                                           ", CPT_COMPTE_REF = " + LitteralTiers(t.CompteHT) + " WHERE CPT_CODE = " + code);
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LETTRABLE, CPT_LIB, CPT_COMPTE_REF, CPT_COL) VALUES (" +
                                           code + ", " + LitteralTiers(t.NomCompte.substr(0, 1)) + ", 'O', " +
                                           LitteralTiers(t.LibelleCompte) + ", " + LitteralTiers(t.CompteHT) + ", FALSE)");
  const std::string base = Commun ? "DB_C_COMPTA" : "DB_D_COMPTA";
  const auto l = [](const std::string& v) { return LitteralTiers(v); };
  // The statement is kept in a variable because the same text may run a second time, on the web
  // copy.
  std::string requete;
  if (KELBdd::ExisteValeur(base, "TIERS", "CPT_CODE", t.NomCompte))
    requete = "UPDATE TIERS SET TIER_RS = " + l(t.RaisonSociale) + ", TIER_SIREN = " + l(t.Siren) +
                                  ", TIER_NAT_VOIE = " + l(t.Adresse) + ", TIER_POSTAL = " + l(t.CodePostal) +
                                  ", TIER_BUREAU = " + l(t.Ville) + ", TIER_TEL = " + l(t.Telephone) +
                                  ", TIER_ADR_EMAIL = " + l(t.Mail) + ", TIER_ZONE_OCR = " + l(t.ZoneLibre) +
                                  ", TIER_CEE = " + l(t.NumIntracom) + " WHERE CPT_CODE = " + code;
  else
    requete = "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_SIREN, TIER_NAT_VOIE, TIER_POSTAL, TIER_BUREAU, TIER_TEL, "
                              "TIER_ADR_EMAIL, TIER_ZONE_OCR, TIER_NIC, TIER_NUM_VOIE, TIER_CEE) VALUES (" +
                                  code + ", " + l(t.RaisonSociale) + ", " + l(t.Siren) + ", " + l(t.Adresse) + ", " +
                                  l(t.CodePostal) + ", " + l(t.Ville) + ", " + l(t.Telephone) + ", " + l(t.Mail) + ", " +
                                  l(t.ZoneLibre) + ", " + l(t.Nic) + ", " + l(t.NumeroVoie) + ", " + l(t.NumIntracom) + ")";
  KELBdd::ExecuterSQL(base, requete);
  // Commun is tested first, so the web connection is not even queried for a third party of the
  // commons.
  if (!Commun && DossierWebConnecte(false)) KELBdd::ExecuterSQL(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requete);
}

}  // namespace kel
