// Dynamic fields of the dossier's documents (see ChampsDynamiques.h).
#include "dossier/ChampsDynamiques.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// Text of a TDateTime of 0 written as day/month/year. The tests against it compare strings, so
// they work only while dates are formatted that way. A change of date format needs a change here
// too.
constexpr const char* DateZero = "30/12/1899";

// Codes and labels only: the values come from the string comparisons in the Valeur... functions,
// which never look here. The entries fill the array exactly, so an added one needs a larger
// NbChampsDynamiques or it does not compile, and a removed one without a smaller constant leaves
// null pointers at the end. Some codes answered below, such as HEURE, NOM_COLLABO and the NB_JOUR_
// ones, are not listed.
const std::array<TEnregCodeLibelle, NbChampsDynamiques> CodesLibelles = {{
    {"NEANT", "Code technique EDI-TDFC"}, {"CODE_DOSSIER", "Code du dossier"}, {"NOM_DOSSIER", "Nom du dossier"},
    {"CODE_NOM_DOSSIER", "Code et nom du dossier"}, {"TITRE_DOSSIER", "Titre dossier"},
    {"DATE_DEX_N", "Début exercice N"}, {"DATE_FEX_N", "Fin exercice N"}, {"DATE_DEX_N1", "Début exercice N-1"},
    {"DATE_FEX_N1", "Fin exercice N-1"}, {"DATE_DEX_N2", "Début exercice N-2"}, {"DATE_FEX_N2", "Fin exercice N-2"},
    {"DATE_DEX_N3", "Début exercice N-3"}, {"DATE_FEX_N3", "Fin exercice N-3"}, {"DATE_DEX_N4", "Début exercice N-4"},
    {"DATE_FEX_N4", "Fin exercice N-4"}, {"DATE_DEX_N5", "Début exercice N-5"}, {"DATE_FEX_N5", "Fin exercice N-5"},
    {"DATE_DEB_N", "Plaquette: Début période 1"}, {"DATE_FIN_N", "Plaquette: Fin période 1"},
    {"DATE_DEB_N1", "Plaquette: Début période 2"}, {"DATE_FIN_N1", "Plaquette: Fin période 2"},
    {"DATE_DEB_N2", "Plaquette: Début période 3"}, {"DATE_FIN_N2", "Plaquette: Fin période 3"},
    {"DATE_DEB_N3", "Plaquette: Début période 4"}, {"DATE_FIN_N3", "Plaquette: Fin période 4"},
    {"DATE_DEB_N4", "Plaquette: Début période 5"}, {"DATE_FIN_N4", "Plaquette: Fin période 5"},
    {"DATE_DEB_N_12", "Début exercice N (si 12 mois)"}, {"DATE_FIN_N_12", "Fin exercice N (si 12 mois)"},
    {"DATE_DEB_N_PAS_12", "Début exercice N (si <> 12 mois)"}, {"DATE_FIN_N_PAS_12", "Fin exercice N (si <> 12 mois)"},
    {"NB_MOIS_EX_N", "Nombre de mois exercice N"}, {"NB_MOIS_EX_N1", "Nombre de mois exercice N-1"},
    {"NB_MOIS_EX_N2", "Nombre de mois exercice N-2"}, {"NB_MOIS_EX_N3", "Nombre de mois exercice N-3"},
    {"NB_MOIS_EX_N4", "Nombre de mois exercice N-4"}, {"NB_MOIS_N", "Plaquette: Nombre de mois période 1"},
    {"NB_MOIS_N1", "Plaquette: Nombre de mois période 2"}, {"NB_MOIS_N2", "Plaquette: Nombre de mois période 3"},
    {"NB_MOIS_N3", "Plaquette: Nombre de mois période 4"}, {"NB_MOIS_N4", "Plaquette: Nombre de mois période 5"},
    {"SIRET", "SIRET du dossier"}, {"SIREN", "SIREN du dossier"}, {"NIC", "NIC du dossier"},
    {"FRP", "FRP du dossier"}, {"FRP_REC", "Recette du dossier"},
    {"FRP_NUM_DOS", "Numéro de dossier (FRP) du dossier"}, {"FRP_CLE", "Clé FRP du dossier"},
    {"INSEE", "Code INSEE du dossier"}, {"DATE_INTERV", "Date d'intervention (fiche dossier)"},
    {"ASSO_SIGN", "Associé signataire (fiche dossier)"}, {"REG_FIS", "Régime fiscal"}, {"IMPOSITION", "Imposition"},
    {"NB_SAL", "Nombre de salarié (fiche dossier)"}, {"STATUT", "Statut du dossier"},
    {"STATUT_RS", "Statut du dossier et raison sociale"}, {"TYPE_DOS", "Type de dossier"}, {"CDI", "CDI"},
    {"INSP", "Code INSP/Code service"}, {"REGIME", "Régime"}, {"PROFESSION", "Profession (fiche dossier)"},
    {"NUM_TEL", "Numéro de téléphone du dossier"}, {"NUM_FAX", "Numéro de fax du dossier"},
    {"ADR_EMAIL", "Adresse email du dossier"}, {"ADR_EMAIL_CAB", "Adresse email du cabinet"},
    {"ADRESSE_1", "Adresse du dossier ligne 1"}, {"ADRESSE_2", "Adresse du dossier ligne 2"},
    {"ADRESSE_3", "Adresse du dossier ligne 3"}, {"ADRESSE_4", "Adresse du dossier ligne 4"},
    {"APE", "Code APE du dossier"}, {"REG_RN", "Coche X si régime normal"},
    {"REG_RS", "Coche X si régime simplifié"}, {"REG_SS", "Coche X si régime super simplifié"},
    {"DOS_CEE", "Code CEE du dossier"}, {"CODE_POSTAL", "Code postal du dossier"},
    {"BUREAU_DISTRI", "Ville du dossier"}, {"CEE1", "Premier caractère du code CEE"},
    {"CEE2", "Deuxième caractère du code CEE"}, {"LIB_STATUT", "Libellé statut du dossier"},
    {"NUM_VOIE", "Numéro de voie du dossier"}, {"NATURE_NOM_VOIE", "Nature de la voie du dossier"},
    {"CAB_NOM", "Nom du cabinet"}, {"CAB_NUM_AGR_OGA", "Numéro agrément OGA"},
    {"CAB_DATE_AGR_OGA", "Date agrément OGA"}, {"CAB_L1", "Adresse cabinet ligne 1"},
    {"CAB_L2", "Adresse cabinet ligne 2"}, {"CAB_L3", "Adresse cabinet ligne 3"},
    {"CAB_L4", "Adresse cabinet ligne 4"}, {"CAB_L5", "Adresse cabinet ligne 5"},
    {"CAB_L6", "Adresse cabinet ligne 6"}, {"CAB_L7", "Adresse cabinet ligne 7"},
    {"CAB_SIREN", "SIREN du cabinet"}, {"CAB_NIC", "NIC du cabinet"}, {"CAB_SIRET", "SIRET du cabinet"},
    {"CAB_EXPERT", "Nom de l'expert"}, {"CAB_VILLE", "Ville du cabinet"}, {"CAB_CP", "Code postal du cabinet"},
    {"TENUE_FRANCS", "Dossier tenu en francs ?"}, {"TENUE_EUROS", "Dossier tenu en euros ?"},
    {"TAUX_CONV", "Taux de conversion"}, {"MONNAIE_CONV", "Monnaie de conversion"},
    {"MONNAIE", "Monnaie en cours"}, {"SOCIETE_MERE", "Société mère"}, {"SOCIETE_FILLE", "SociétéFille"},
    {"REG_CA3", "Valeur 1 si TVA CA3"}, {"REG_CA12", "Valeur 1 si TVA CA12"},
    {"OGA_NUM_ADHERENT", "Numéro d'adhérent OGA"}, {"OGA_DATE", "Date d'adhésion OGA"},
    {"OGA_NUM_AGREMENT", "Numéro d'agrément OGA"}, {"NB_PARTS_ACTIONS", "Nombre total des parts ou actions"},
    {"SITUATION", "Exercice/Situation"}, {"NOM_DOSSIER_PP", "Nom du dossier personne physique"},
    {"CHAMP_LIBRE_1", "Champ libre 1"}, {"CHAMP_LIBRE_2", "Champ libre 2"}, {"CHAMP_LIBRE_3", "Champ libre 3"},
    {"APE1", "Ape1"}, {"APE2", "Ape2"}, {"APE3", "Ape3"}, {"APE4", "Ape4"}, {"APE5", "Ape5"},
    {"SIRET1", "Siret1"}, {"SIRET10", "Siret10"}, {"SIRET11", "Siret11"}, {"SIRET12", "Siret12"},
    {"SIRET13", "Siret13"}, {"SIRET14", "Siret14"}, {"SIRET2", "Siret2"}, {"SIRET3", "Siret3"},
    {"SIRET4", "Siret4"}, {"SIRET5", "Siret5"}, {"SIRET6", "Siret6"}, {"SIRET7", "Siret7"}, {"SIRET8", "Siret8"},
    {"SIRET9", "Siret9"},
    {"CAB_NOM_EXPERT", "Nom de l'expert comptable"}, {"RESULTAT_EX", "Bénéficiaire/Déficitaire"},
    {"TVA_INTRACOM", "TVA intracommunautaire"}, {"ROF", "Numéro TVAI"},
}};

// Starting rfind at position 0 lets it test only the beginning of the text, so a match further on
// does not count and the rest is not searched.
bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// The final number of a code ("DATE_DEB_N3" gives 3); -1 when it does not end with a digit.
int32_t NumeroFinal(const std::string& Code) {
  // Only the last character counts, so "DATE_DEB_N_12" gives 2. Callers therefore check the length
  // of the code as well.
  return !Code.empty() && Code.back() >= '0' && Code.back() <= '9' ? Code.back() - '0' : -1;
}

// A date of 0 is not blanked here. It comes out as an ordinary date text, which
// RemplirChampsDynamiquesDossier later compares with DateZero.
std::string TexteDate(TDateTime D) { return DateToStr(D); }

// The end is passed before the start, here and in Jours, as in the direct call to NbMoisEntre
// further down.
int32_t Mois(const TPeriode& P) { return NbMoisEntre(P.Fin, P.Deb); }
int32_t Jours(const TPeriode& P) { return NbJoursEntre(P.Fin, P.Deb); }

// Character n (from 1) of a text counted in code points; empty when n is not a number, below 1 or beyond the
// text.
std::string CaractereN(const std::string& Texte, const std::string& Numero) {
  // The suffix comes straight from the field's code, so "SIRETX" fails the conversion and gives an
  // empty text instead of an exception. The bounds are tested before n - 1 becomes unsigned.
  int32_t n = 0;
  if (!TryStrToInt(Numero, n) || n < 1) return "";
  if (static_cast<size_t>(n) > utf8::Longueur(Texte)) return "";
  return utf8::Milieu(Texte, static_cast<size_t>(n - 1), 1);
}
// Debut counts from 1 while utf8::Milieu counts from 0. Debut must be at least 1, since 0 would
// turn into a huge unsigned offset.
std::string SousChaine(const std::string& Texte, int32_t Debut, int32_t Longueur) {
  return utf8::Milieu(Texte, static_cast<size_t>(Debut - 1), static_cast<size_t>(Longueur));
}

// Codes whose value needs the dossier's row of the commons.
bool CodeFicheDossier(const std::string& Code) {
  // Acts as the gate in front of the query: a code missing from here never reaches
  // ValeurFicheDossier's branches. Conversely, a code added here without its own branch there
  // would fall into the final APE case.
  static const char* const Codes[] = {
      "SIREN", "NIC", "FRP", "FRP_REC", "FRP_NUM_DOS", "FRP_CLE", "INSEE", "DATE_INTERV", "ASSO_SIGN", "REG_FIS",
      "IMPOSITION", "NB_SAL", "STATUT", "TYPE_DOS", "CDI", "INSP", "REGIME", "PROFESSION", "NUM_TEL", "NUM_FAX",
      "ADR_EMAIL", "ADRESSE_1", "ADRESSE_2", "ADRESSE_3", "ADRESSE_4", "REG_RN", "REG_RS", "REG_SS", "DOS_CEE",
      "CODE_POSTAL", "BUREAU_DISTRI", "CEE1", "CEE2", "LIB_STATUT", "NUM_VOIE", "NATURE_NOM_VOIE", "STATUT_RS",
      "CAB_EXPERT", "REG_CA3", "REG_CA12", "CHAMP_LIBRE_1", "CHAMP_LIBRE_2", "CHAMP_LIBRE_3", "TVA_INTRACOM"};
  for (const char* c : Codes) {
    if (Code == c) return true;
  }
  // Prefixes cover the whole codes SIRET and APE as well as their one-character variants such as
  // SIRET10 and APE3. Any other code starting this way is claimed too, and ends up empty rather
  // than "#REF".
  return CommencePar(Code, "SIRET") || CommencePar(Code, "APE");
}

using TFicheDossier = std::map<std::string, std::string>;

// Reads the row again on each call, with nothing kept between fields, so a document with twenty
// such fields runs the query twenty times.
TFicheDossier LireFicheDossier() {
  // The names are selected without a table prefix, so each must exist in only one of DOSSIER and
  // STATUT. They are also the keys of the returned map.
  static const char* const Colonnes[] = {
      "DOS_LIBRE_1", "DOS_LIBRE_2", "DOS_LIBRE_3", "DOS_ASSOCIE", "DOS_NUM_VOIE", "DOS_NAT_VOIE", "DOS_CPLT",
      "DOS_HAMEAU", "DOS_POSTAL", "DOS_BUREAU", "DOS_SIREN", "DOS_NIC", "DOS_NAF", "DOS_FRP", "DOS_INSEE",
      "DOS_DAT_INT", "DOS_REG_FISC", "DOS_REG", "DOS_IMP", "DOS_NB_SAL", "PR_CODE", "DOS_CDI", "DOS_INSP",
      "DOS_PROFESSION", "DOS_TEL", "DOS_FAX", "DOS_ADR_EMAIL", "DOS_CEE", "STA_ABRG", "STA_LIB"};
  std::string liste;
  for (const char* c : Colonnes) liste += std::string(liste.empty() ? "" : ", ") + c;
  const KELValSQL& val = KELValSQLJet::Instance();
  // The left join keeps the dossier's row when its status code has no match in STATUT; an inner
  // join would then lose the address, SIREN and all the other columns too.
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT " + liste + " FROM DOSSIER LEFT JOIN STATUT ON DOSSIER.STA_CODE = STATUT.STA_CODE " +
                         "WHERE DOSSIER.CAB_CODE = " + val.Texte(CodeCabinetEnCours()) +
                         " AND DOSSIER.DOS_CODE = " + val.Texte(CodeDossierEnCours()));
  TFicheDossier fiche;
  requete->First();
  // Each column gets its key even when no row is found, so a missing dossier gives blank fields,
  // not "#REF".
  for (const char* c : Colonnes) fiche[c] = requete->Eof() ? std::string() : requete->FieldByName(c).AsString();
  return fiche;
}

// Returns false only for a code outside CodeFicheDossier, before any database access. Once past
// that test it always sets a value and returns true.
bool ValeurFicheDossier(const std::string& Code, IChampDynamique& Champ) {
  if (!CodeFicheDossier(Code)) return false;
  // Not const, because the lookups below use operator[]. A column name missing from
  // LireFicheDossier would silently read as empty.
  TFicheDossier f = LireFicheDossier();
  const std::string siret = f["DOS_SIREN"] + f["DOS_NIC"];
  // These references stay valid through the later f[...] lookups, since a std::map does not move
  // its elements when one is inserted.
  const std::string& regFisc = f["DOS_REG_FISC"];
  const std::string& reg = f["DOS_REG"];
  // Codes that copy one column unchanged, built once and looked up before the branches. Both SIRET
  // and APE as whole codes must be settled before the prefix tests at the end; APE is settled
  // here.
  static const std::map<std::string, std::string> Directs = {
      {"CHAMP_LIBRE_1", "DOS_LIBRE_1"}, {"CHAMP_LIBRE_2", "DOS_LIBRE_2"}, {"CHAMP_LIBRE_3", "DOS_LIBRE_3"},
      {"ADRESSE_2", "DOS_HAMEAU"},      {"ADRESSE_3", "DOS_CPLT"},        {"CODE_POSTAL", "DOS_POSTAL"},
      {"BUREAU_DISTRI", "DOS_BUREAU"},  {"NUM_VOIE", "DOS_NUM_VOIE"},     {"NATURE_NOM_VOIE", "DOS_NAT_VOIE"},
      {"SIREN", "DOS_SIREN"},           {"NIC", "DOS_NIC"},               {"STATUT", "STA_ABRG"},
      {"LIB_STATUT", "STA_LIB"},        {"APE", "DOS_NAF"},               {"FRP", "DOS_FRP"},
      {"INSEE", "DOS_INSEE"},           {"DATE_INTERV", "DOS_DAT_INT"},   {"ASSO_SIGN", "DOS_ASSOCIE"},
      {"REG_FIS", "DOS_REG_FISC"},      {"IMPOSITION", "DOS_IMP"},        {"NB_SAL", "DOS_NB_SAL"},
      {"TYPE_DOS", "PR_CODE"},          {"CDI", "DOS_CDI"},               {"INSP", "DOS_INSP"},
      {"REGIME", "DOS_REG"},            {"PROFESSION", "DOS_PROFESSION"}, {"NUM_TEL", "DOS_TEL"},
      {"NUM_FAX", "DOS_FAX"},           {"ADR_EMAIL", "DOS_ADR_EMAIL"},   {"DOS_CEE", "DOS_CEE"}};
  if (auto d = Directs.find(Code); d != Directs.end()) {
    Champ.SetEnChaine(f[d->second]);
  } else if (Code == "ADRESSE_1") {
    // Trim removes the joining space when the number or the street part is empty.
    Champ.SetEnChaine(Trim(f["DOS_NUM_VOIE"] + " " + f["DOS_NAT_VOIE"]));
  } else if (Code == "ADRESSE_4") {
    Champ.SetEnChaine(f["DOS_POSTAL"] + " " + f["DOS_BUREAU"]);
  } else if (Code == "SIRET") {
    Champ.SetEnChaine(siret);
  } else if (Code == "STATUT_RS") {
    Champ.SetEnChaine(f["STA_ABRG"] + " " + NomDossier());
  } else if (Code == "FRP_REC") {
    // The three FRP codes cut one text by position: characters 1 to 7, 8 to 13, then 14 and 15.
    // For "123456789012345" they give "1234567", "890123" and "45".
    Champ.SetEnChaine(SousChaine(f["DOS_FRP"], 1, 7));
  } else if (Code == "FRP_NUM_DOS") {
    Champ.SetEnChaine(SousChaine(f["DOS_FRP"], 8, 6));
  } else if (Code == "FRP_CLE") {
    Champ.SetEnChaine(SousChaine(f["DOS_FRP"], 14, 2));
  } else if (Code == "REG_RN") {
    Champ.SetEnChaine(regFisc == "RN" ? "X" : "");
  } else if (Code == "REG_RS") {
    // "SS" ticks this box as well as the REG_SS one, while "RS" ticks this one alone.
    Champ.SetEnChaine(regFisc == "RS" || regFisc == "SS" ? "X" : "");
  } else if (Code == "REG_SS") {
    Champ.SetEnChaine(regFisc == "SS" ? "X" : "");
  } else if (Code == "REG_CA3") {
    // Works by exclusion: any regime that is neither empty, "NI" nor one of the three REG_CA12
    // values counts here. A new regime code therefore lands in this case unless it is added to the
    // list. REG_CA3 and REG_CA12 are never both "1", and both stay empty for "NI" or no regime.
    Champ.SetEnChaine(!reg.empty() && reg != "AST" && reg != "ADT" && reg != "ST" && reg != "NI" ? "1" : "");
  } else if (Code == "REG_CA12") {
    Champ.SetEnChaine(reg == "AST" || reg == "ADT" || reg == "ST" ? "1" : "");
  } else if (Code == "CEE1") {
    Champ.SetEnChaine(SousChaine(f["DOS_CEE"], 1, 1));
  } else if (Code == "CEE2") {
    Champ.SetEnChaine(SousChaine(f["DOS_CEE"], 2, 1));
  } else if (Code == "TVA_INTRACOM") {
    // With "12" in DOS_CEE and "345678901" in DOS_SIREN, the text is "FR12345678901".
    Champ.SetEnChaine("FR" + f["DOS_CEE"] + f["DOS_SIREN"]);
  } else if (Code == "CAB_EXPERT") {
    // Handled here despite its CAB_ prefix because the dossier's own DOS_ASSOCIE comes first and
    // the firm's expert is only the fallback. CAB_NOM_EXPERT gives the firm's expert in all cases.
    Champ.SetEnChaine(!f["DOS_ASSOCIE"].empty() ? f["DOS_ASSOCIE"] : DataModuleBDDCommun().EnregCabinet().CAB_EXPERT);
  } else if (CommencePar(Code, "SIRET")) {
    // Plain "SIRET" was answered above, so a suffix remains. The positions run over the SIREN and
    // NIC joined: with a nine-digit SIREN, SIRET10 is the first digit of the NIC.
    Champ.SetEnChaine(CaractereN(siret, Code.substr(5)));
  } else {  // APE<n>
    // With "6920Z" in DOS_NAF, APE3 gives "2" and APE5 gives "Z"; APE6 is past the end and gives
    // an empty text.
    Champ.SetEnChaine(CaractereN(f["DOS_NAF"], Code.substr(3)));
  }
  return true;
}

// Answers from the firm's record, except for the two OGA approval codes, which read the
// CABINET_PARAMETRE table. An unknown code leaves Champ untouched.
bool ValeurCabinet(const std::string& Code, IChampDynamique& Champ) {
  const TEnregCabinet& cab = DataModuleBDDCommun().EnregCabinet();
  if (Code == "CAB_NOM") {
    // In client access mode the name appears only if AccesCollabComptaEntWeb() is true; otherwise
    // the field is emptied, not left at "#REF".
    const bool visible = !DataModuleBDDCommun().ModeAccesClient() || ConnexionCollaborateur().AccesCollabComptaEntWeb();
    Champ.SetEnChaine(visible ? RaisonSocialeCabinet() : "");
  } else if (Code == "CAB_L1") {
    Champ.SetEnChaine(RaisonSocialeCabinet());
  } else if (Code == "CAB_L2") {
    Champ.SetEnChaine(cab.CAB_NUM_VOIE + " " + cab.CAB_NAT_VOIE);
  } else if (Code == "CAB_L3") {
    Champ.SetEnChaine(cab.CAB_CPLT);
  } else if (Code == "CAB_L4") {
    Champ.SetEnChaine(cab.CAB_HAMEAU);
  } else if (Code == "CAB_L5") {
    Champ.SetEnChaine(cab.CAB_POSTAL + " " + cab.CAB_BUREAU);
  } else if (Code == "CAB_L6") {
    Champ.SetEnChaine(cab.CAB_TEL);
  } else if (Code == "CAB_L7") {
    Champ.SetEnChaine(cab.CAB_FAX);
  } else if (Code == "CAB_SIREN") {
    Champ.SetEnChaine(cab.CAB_SIREN);
  } else if (Code == "CAB_NIC") {
    Champ.SetEnChaine(cab.CAB_NIC);
  } else if (Code == "CAB_SIRET") {
    Champ.SetEnChaine(cab.CAB_SIREN + cab.CAB_NIC);
  } else if (Code == "CAB_NOM_EXPERT") {
    Champ.SetEnChaine(cab.CAB_EXPERT);
  } else if (Code == "CAB_VILLE") {
    Champ.SetEnChaine(cab.CAB_BUREAU);
  } else if (Code == "CAB_CP") {
    Champ.SetEnChaine(cab.CAB_POSTAL);
  } else if (Code == "CAB_NUM_AGR_OGA") {
    Champ.SetEnChaine(DataModuleBDDCompta().TableCABINET_PARAMETRE()->FieldByName("CAB_NUM_AGR_OGA").AsString());
  } else if (Code == "CAB_DATE_AGR_OGA") {
    const std::string d = DataModuleBDDCompta().TableCABINET_PARAMETRE()->FieldByName("CAB_DATE_AGR_OGA").AsString();
    // The code begins with "CAB_", so the final clean-up of "DATE_" codes does not reach it and
    // the zero date has to be blanked here.
    Champ.SetEnChaine(d == DateZero ? "" : d);
  } else {
    return false;
  }
  return true;
}

// Last handler tried. Returning true means that the code is known, not that a value was written:
// several branches leave Champ as it was when their row is missing.
bool ValeurAutre(const std::string& Code, IChampDynamique& Champ) {
  if (Code == "SOCIETE_MERE") {
    Champ.SetEnChaine(EstMereIntegree() ? "X" : "");
  } else if (Code == "SOCIETE_FILLE") {
    Champ.SetEnChaine(EstFilialeIntegree() ? "X" : "");
  } else if (Code == "NOM_COLLABO") {
    std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT COL_LIB FROM COLLABORATEUR WHERE COL_CODE = " +
                           KELValSQLJet::Instance().Texte(CodeCollaborateur()));
    r->First();
    // A collaborator without a row gives an empty text, unlike the queries below, which then leave
    // the field at "#REF".
    Champ.SetEnChaine(r->Eof() ? "" : r->FieldByName("COL_LIB").AsString());
  } else if (Code == "ADR_EMAIL_CAB") {
    Champ.SetEnChaine(EmailCabinet());
  } else if (Code == "OGA_NUM_ADHERENT") {
    Champ.SetEnChaine(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_NUMADH").AsString());
  } else if (Code == "OGA_DATE") {
    const std::string d = DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ID_OGA_ANNEE").AsString();
    // Blanked here for the same reason as CAB_DATE_AGR_OGA: the code does not start with "DATE_".
    Champ.SetEnChaine(d == DateZero ? "" : d);
  } else if (Code == "OGA_NUM_AGREMENT") {
    // Without an approved centre, or without its row, the field keeps "#REF".
    const std::string oga = Trim(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ID_OGA").AsString());
    if (!oga.empty()) {
      const KELValSQL& val = KELValSQLJet::Instance();
      std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
          "DB_C_COMPTA", "SELECT DEST_AGR_OGA FROM DESTINATAIRE WHERE DEST_CODE = " + val.Texte(oga) +
                             " AND DEST_TYPE = " + val.Texte("OGA"));
      r->First();
      if (!r->Eof()) Champ.SetEnChaine(r->FieldByName("DEST_AGR_OGA").AsString());
    }
  } else if (Code == "NB_PARTS_ACTIONS") {
    // No WHERE clause: the value comes from the first row returned, and an empty table leaves
    // "#REF".
    std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DIV_NBPART FROM DIVIDENDE");
    r->First();
    if (!r->Eof()) Champ.SetEnChaine(r->FieldByName("DIV_NBPART").AsString());
  } else if (Code == "ROF") {
    std::unique_ptr<TKELQuery> r = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = " + KELValSQLJet::Instance().Texte("TVA"));
    r->First();
    if (!r->Eof()) Champ.SetEnChaine(r->FieldByName("ROF_VALEUR").AsString());
  } else {
    return false;
  }
  return true;
}

// The NB_MOIS_ and NB_JOUR_ codes; a failure leaves the value empty.
bool ValeurDuree(const std::string& Code, IChampDynamique& Champ, const TPeriodes& P) {
  const bool mois = CommencePar(Code, "NB_MOIS_");
  if (!mois && !CommencePar(Code, "NB_JOUR_")) return false;
  // Both prefixes are eight characters long, so one cut serves for months and days.
  // "NB_MOIS_EX_N2" leaves "EX_N2", then rang "N2" and i = 2; "NB_JOUR_N" leaves "N" and i = 0.
  const std::string suite = Code.substr(8);  // "EX_N", "EX_N1", "N", "N3" ...
  const bool exercice = CommencePar(suite, "EX_");
  const std::string rang = exercice ? suite.substr(3) : suite;
  int32_t i = 0;
  if (rang != "N") {
    // Only N1 to N4 are accepted besides N, which keeps the index into P between 0 and 4.
    // "NB_MOIS_N5" returns false, and as no later handler knows it, the field ends at "#REF".
    if (rang.size() != 2 || rang[0] != 'N' || rang[1] < '1' || rang[1] > '4') return false;
    i = rang[1] - '0';
  }
  try {
    TPeriode periode;
    if (exercice) {
      // The current year has its own pair of functions; the earlier ones are asked for by how many
      // years back they lie.
      periode = i == 0 ? TPeriode{DebutExercice(), FinExercice()} : TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
    } else {
      periode = P[static_cast<size_t>(i)];
    }
    // A start of 0 marks an earlier year or period that does not exist. Its length is given as 0
    // instead of being counted from the zero date. The test does not apply to rank 0.
    if (i != 0 && periode.Deb == 0) {
      Champ.SetEnDecimal(0);
    } else {
      Champ.SetEnDecimal(mois ? Mois(periode) : Jours(periode));
    }
  } catch (const std::exception&) {
    // Replaces the "#REF" set beforehand, so a failed calculation shows as blank. Exceptions
    // raised in the other handlers are not caught and reach the caller.
    Champ.SetEnChaine("");
  }
  return true;
}

// Tried first, so the codes it knows never cause the dossier's row to be read. Exact codes and
// numbered patterns are compared in turn, and what is left goes to ValeurDuree, whose answer is
// returned.
bool ValeurSansBase(const std::string& Code, IChampDynamique& Champ, const TPeriodes& P, char Monnaie) {
  const std::string dossier = NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours());
  if (Code == "NEANT") {
    Champ.SetEnChaine("");
  } else if (Code == "TENUE_FRANCS") {
    Champ.SetEnChaine(Monnaie == 'F' ? "X" : "");
  } else if (Code == "TENUE_EUROS") {
    Champ.SetEnChaine(Monnaie == 'E' ? "X" : "");
  } else if (Code == "TAUX_CONV") {
    // The fixed rate is 6.55957 francs to the euro, and the second figure is its inverse, 1 /
    // 6.55957. Any letter other than 'F' gets the inverse.
    Champ.SetEnDecimal(Monnaie == 'F' ? 6.55957 : 0.1524490172374104);
  } else if (Code == "MONNAIE") {
    Champ.SetEnChaine(LibelleMonnaie(Monnaie));
  } else if (Code == "MONNAIE_CONV") {
    // Names the other currency of the pair: 'F' gives the label of 'E', and any other letter gives
    // that of 'F'.
    Champ.SetEnChaine(LibelleMonnaie(Monnaie == 'F' ? 'E' : 'F'));
  } else if (Code == "CODE_DOSSIER") {
    Champ.SetEnChaine(dossier);
  } else if (Code == "NOM_DOSSIER") {
    Champ.SetEnChaine(NomDossier());
  } else if (Code == "CODE_NOM_DOSSIER") {
    Champ.SetEnChaine(Format(" %s - %s", dossier, NomDossier()));
  } else if (Code == "NOM_DOSSIER_PP") {
    Champ.SetEnChaine(NomCompletDossier());
  } else if (Code == "TITRE_DOSSIER") {
    Champ.SetEnChaine(TitreDossier());
  } else if (Code == "EXPRIMER_MONNAIE") {
    Champ.SetEnChaine("Etat exprimé en Euros");
  } else if (Code == "DATE") {
    Champ.SetEnChaine(TexteDate(Now()));
  } else if (Code == "HEURE") {
    Champ.SetEnChaine(FormatDateTime(FormatSettings().LongTimeFormat, Now()));
  } else if (Code == "DATE_HEURE") {
    // The clock is read once so that the date and the time belong to the same instant, even around
    // midnight.
    const TDateTime maintenant = Now();
    Champ.SetEnChaine(TexteDate(maintenant) + " - " + FormatDateTime(FormatSettings().LongTimeFormat, maintenant));
  } else if (Code == "DATE_DEB_FIN_EDITION") {
    Champ.SetEnChaine("Du " + TexteDate(P[0].Deb) + " au " + TexteDate(P[0].Fin));
  } else if (Code == "EDITION_PROVISOIRE") {
    // The text appears only if the final edition date is strictly before the end of the edited
    // period; equal dates leave the field empty.
    Champ.SetEnChaine(DateEditionDefinitive() < P[0].Fin ? "Edition provisoire" : "");
  } else if (Code == "SITUATION") {
    Champ.SetEnChaine(FinExercice() != DateRevision() ? "Situation" : "Exercice");
  } else if (Code == "RESULTAT_EX") {
    // Rounding comes before the comparison with zero, so a result of 0.30 counts as nil and leaves
    // the field empty.
    const Currency resultat = ResultatExercice(false).Arrondir(0);
    Champ.SetEnChaine(resultat == Currency() ? "" : resultat < Currency() ? "Bénéficiaire" : "Déficitaire");
  } else if (Code == "DATE_DEX_N") {
    Champ.SetEnChaine(TexteDate(DebutExercice()));
  } else if (Code == "DATE_FEX_N") {
    Champ.SetEnChaine(TexteDate(FinExercice()));
  } else if ((CommencePar(Code, "DATE_DEX_N") || CommencePar(Code, "DATE_FEX_N")) && Code.size() == 11 &&
             NumeroFinal(Code) >= 1 && NumeroFinal(Code) <= 5) {
    // A length of 11 is "DATE_DEX_N" plus one digit. The range 1 to 5 allows one more step back
    // than the edited periods have; "DATE_DEX_N6" matches nothing and ends at "#REF".
    const int32_t i = NumeroFinal(Code);
    // Character 5 is the first letter after "DATE_": 'D' for a start (DEX, DEB), 'F' for an end
    // (FEX, FIN).
    Champ.SetEnChaine(TexteDate(Code[5] == 'D' ? DebutExerciceNMoins(i) : FinExerciceNMoins(i)));
  } else if (Code == "DATE_DEB_N") {
    Champ.SetEnChaine(TexteDate(P[0].Deb));
  } else if (Code == "DATE_FIN_N") {
    Champ.SetEnChaine(TexteDate(P[0].Fin));
  } else if ((CommencePar(Code, "DATE_DEB_N") || CommencePar(Code, "DATE_FIN_N")) && Code.size() == 11 &&
             NumeroFinal(Code) >= 1 && NumeroFinal(Code) <= 4) {
    // The length test keeps "DATE_DEB_N_12" out of this branch: its last digit is 2, and it would
    // otherwise be read as period 2. The limit of 4 keeps the index within the compared periods.
    const TPeriode& p = P[static_cast<size_t>(NumeroFinal(Code))];
    Champ.SetEnChaine(TexteDate(Code[5] == 'D' ? p.Deb : p.Fin));
  } else if (Code == "DATE_DEB_N_12" || Code == "DATE_FIN_N_12" || Code == "DATE_DEB_N_PAS_12" ||
             Code == "DATE_FIN_N_PAS_12") {
    // Always measures the current accounting year, not the edited period P[0].
    const bool douze = NbMoisEntre(FinExercice(), DebutExercice()) == 12;
    // The two variants exclude each other. For a 12-month year DATE_DEB_N_12 shows the start and
    // DATE_DEB_N_PAS_12 is empty; for an 18-month year it is the reverse.
    const bool voulu = Code.find("PAS_") == std::string::npos ? douze : !douze;
    Champ.SetEnChaine(voulu ? TexteDate(Code[5] == 'D' ? DebutExercice() : FinExercice()) : "");
  } else {
    return ValeurDuree(Code, Champ, P);
  }
  return true;
}

}  // namespace

TChampDynamiqueTexte::TChampDynamiqueTexte(const std::string& Code) {
  FCode = utf8::Debut(Code, 255);
}

void TChampDynamiqueTexte::SetEnDecimal(double Valeur) { FValeur = FloatToStr(Valeur); }

// Returns a reference to the constant table itself, which lasts as long as the program, so callers
// may keep pointers into it.
const std::array<TEnregCodeLibelle, NbChampsDynamiques>& CodesChampsDynamiques() { return CodesLibelles; }

void RemplirChampsDynamiquesDossier(IChampDynamique& Champ, const TPeriodes& Periodes, char Monnaie) {
  const std::string code = Champ.Code();
  // Must come before the handlers: it is the value that remains when no handler knows the code, or
  // when one knows it but finds no row, as for ROF or NB_PARTS_ACTIONS.
  Champ.SetEnChaine("#REF");
  // The first handler to return true ends the chain. The order matters for CAB_EXPERT, which the
  // dossier's row must answer before the firm's codes are tried, and it avoids queries for codes
  // settled by the context.
  if (!ValeurSansBase(code, Champ, Periodes, Monnaie) && !ValeurFicheDossier(code, Champ) &&
      !ValeurCabinet(code, Champ)) {
    // The result is not needed: an unknown code has simply kept its "#REF".
    ValeurAutre(code, Champ);
  }
  // Runs after all the handlers, so it also covers DATE_INTERV, whose text comes straight from the
  // database and not through TexteDate.
  if (CommencePar(code, "DATE_")) {
    std::string sansBlancs = Champ.EnChaine();
    // Spaces are removed from a copy, only for the test. An unfilled date such as "  /  /    "
    // shrinks to "//" and is blanked, while a real value keeps its spaces, as in the "Du ... au
    // ..." text.
    std::erase(sansBlancs, ' ');
    if (Champ.EnChaine() == DateZero || sansBlancs == "//") Champ.SetEnChaine("");
  }
}

}  // namespace kel
