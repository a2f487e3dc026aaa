/*
 * Applies the partner register's rules, partly on typed values alone and partly through SQL on the
 * dossier's tables. The checks on typed values return a result and write nothing, while the
 * deletion repeats its own check and throws when it is refused. Nothing is cached: counts, shares,
 * balances and dossier columns are read again at each call. The average balances are loaded and
 * stored under one shared key built from the account number, and the synchronisation flag lives on
 * the settings row that other features also edit.
 */
#include "yearend/partners/GestionAssocie.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControlesEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/UtilsAssocie.h"

namespace kel {

const char* const MsgCompteDividendeIncorrect =
    "Le numéro de compte comptable est incorrect. \r\nVeuillez saisir un numéro de compte avec une racine 451 | 4551 | "
    "457 pour continuer.";
const char* const MsgCompteCourantIncorrect =
    "Le numéro de compte comptable est incorrect. \r\nVeuillez saisir un numéro de compte avec une racine 455 pour "
    "continuer.";

namespace {

const char* const Base = "DB_D_COMPTA";

// The search is limited to position 0, so this tests the beginning of the text and does not scan
// the rest.
bool Commence(const std::string& Texte, const char* Racine) { return Texte.rfind(Racine, 0) == 0; }

std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

TControleAssocie Refus(const std::string& Message, const char* Onglet, const char* Champ) {
  return TControleAssocie{Message, Onglet, Champ, false};
}

}  // namespace

bool TexteAssocieAutorise(const std::string& Texte) {
  size_t pos = 0;
  while (pos < Texte.size()) {
    // A read that does not advance would loop for ever, so it counts as a refusal, like the
    // replacement character U+FFFD. An empty text is accepted.
    const size_t avant = pos;
    const char32_t c = utf8::Lire(Texte, pos);
    if (pos == avant || c == 0xFFFD || !CaractereAutorise(c, true, true)) return false;
  }
  return true;
}

// The order matters, as the first failure hides the ones after it. The edit being typed is looked
// at first, and its refusal names no tab or column.
TControleAssocie ControlerSaisieAssocie(const TSaisieAssocie& s, bool AppelTVVI, const std::string& SaisieEnCours) {
  if (!SaisieEnCours.empty() && !TexteAssocieAutorise(SaisieEnCours))
    return Refus("Attention!, il y a des caractères non autorisés.", "", "");
  if (s.Rs.empty()) return Refus("Nom / Raison sociale non renseignée !", OngletSignaletique, "ASS_RS");
  if (s.Morale && s.Siret.empty()) return Refus("Siret non renseigné !", OngletSignaletique, "ASS_SIRET");
  if (!s.Morale && s.Prenom.empty()) return Refus("Prénom non renseigné !", OngletSignaletique, "ASS_PRENOM");
  if (!s.Morale && s.DateNaissance == TDateTime{})
    return Refus("Date de naissance non renseignée !", OngletSignaletique, "ASS_DATN");
  // The building-tax mode ends here: the name and the SIRET, or the first name and birth date, are
  // enough for it.
  if (AppelTVVI) return {};
  // The INSEE code is optional, but once typed it must have five characters.
  if (!s.CodeInsee.empty() && utf8::Longueur(s.CodeInsee) != 5)
    return Refus("Le code INSEE est invalide !", OngletSignaletique, "ASS_CODE_INSEE");
  // "75056" goes with "75001", both starting with "75", but not with "69001". An empty postal code
  // is refused too as soon as an INSEE code is typed.
  if (!s.CodeInsee.empty() && s.CodeInsee.substr(0, 2) != s.CodePostal.substr(0, 2))
    return Refus("Les deux premiers caractères du code INSEE ne correspondent pas à ceux du code postal !",
                 OngletSignaletique, "ASS_CODE_INSEE");
  if (!s.Morale && !TUtilsAssocie::TesterSPI(s.Spi))
    return Refus("Numéro fiscal (NIF/SPI) incorrect !", OngletSignaletique, "ASS_SPI");
  // Either levy box excludes both withholdings, at the legal rate as well as at a specific one.
  if ((s.Pfu || s.PfuIcc) && (s.Retenu > 0 || s.RetenuAutre > 0))
    return Refus("Prélèvement ou Retenue non résident ?", OngletSuite, "ASS_RETENU");
  if (s.NumCpt.empty())
    return Refus("Le numéro de compte comptable est vide.\r\nVeuillez saisir un numéro de compte comptable", OngletSuite,
                 "ASS_NUM_CPT");
  // This must stay the last check: the user may answer Yes and store the partner, so a check
  // placed after it would be skipped. It concerns choice 2, where the rate is typed by hand.
  if (s.Retenu == 2 && s.TauxRetenu == 0)
    return TControleAssocie{"Le taux de la retenue à la source est de 0% êtes vous sûr ?", OngletSuite, "ASS_RETTX", true};
  return {};
}

// Works on the caller's structure: what was typed for the other person type, before a change of
// type for instance, is erased for good.
void NettoyerIdentiteAssocie(TSaisieAssocie& s) {
  if (s.Morale) {
    s.Prenom.clear();
    s.NomJF.clear();
    s.Spi.clear();
  } else {
    s.Siret.clear();
  }
}

// "4551000" and " 457" pass, "4552" does not: under 455 just the 4551 branch is accepted. Blanks
// around the account are ignored.
bool CompteDividendeValide(const std::string& Compte) {
  const std::string c = Trim(Compte);
  return c.empty() || Commence(c, "451") || Commence(c, "457") || Commence(c, "4551");
}

// Takes the whole 455 root, so "4552", refused as a dividend account, is valid here.
bool CompteCourantValide(const std::string& Compte) {
  const std::string c = Trim(Compte);
  return c.empty() || Commence(c, "455") || Commence(c, "451");
}

std::string CompteDividendeNouvelAssocie() { return CompleterZerosCompte("457"); }

std::optional<TAdresseAssocie> AdresseNouvelAssocieSCM() {
  if (Trim(PlanReferenceDossier()) != "SCM") return std::nullopt;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_CPLT, DOS_POSTAL, DOS_BUREAU, DOS_PAYS FROM DOSSIER WHERE CAB_CODE = " +
                         Litteral(CodeCabinetEnCours()) + " AND DOS_CODE = " + Litteral(CodeDossierEnCours()));
  if (q->Eof()) return std::nullopt;
  TAdresseAssocie a;
  const std::string numero = Trim(q->FieldByName("DOS_NUM_VOIE").AsString());
  // The number is converted when it has one to nine digits, which keeps std::stoi within 32 bits;
  // ten digits could exceed 2147483647. "12" gives 12, while "12 bis" or an empty text gives 0
  // instead of an exception.
  bool chiffres = !numero.empty() && numero.size() <= 9;
  for (const char c : numero) chiffres = chiffres && c >= '0' && c <= '9';
  a.Numero = chiffres ? std::stoi(numero) : 0;
  a.Voie = q->FieldByName("DOS_NAT_VOIE").AsString();
  a.Complement = q->FieldByName("DOS_CPLT").AsString();
  a.CodePostal = q->FieldByName("DOS_POSTAL").AsString();
  a.Bureau = q->FieldByName("DOS_BUREAU").AsString();
  a.Pays = Trim(q->FieldByName("DOS_PAYS").AsString());
  return a;
}

double TauxRetenueAutre(int32_t Choix, bool Morale, double TauxActuel) {
  if (Choix == 0) return 0;
  if (Choix == 1) return Morale ? 30 : 12.8;
  // The other choices keep the rate received, so a conventional rate already typed is not lost.
  return TauxActuel;
}

// Counted in the table at the time of the call: 298 partners allow one more, 299 do not.
bool AjoutAssociePossible() { return KELBdd::CompterNbEnregTable(Base, "ASSOCIE") < NbMaxAssocies; }

std::string RefusSuppressionAssocie(int32_t CodeAssocie) {
  if (KELBdd::ExisteValeur(Base, "LIGNE_DIVIDENDE", "ASS_CODE", CodeAssocie))
    return "Impossible de supprimer un associé utilisé dans la distribution des dividendes !";
  // The code 0 skips the usufructuary test, while the dividend test above applies to it as well.
  if (CodeAssocie != 0 && KELBdd::ExisteValeur(Base, "USUFRUITIER", "ASS_CODE", CodeAssocie))
    return "Impossible de supprimer un associé utilisé en tant qu'usufruitier !";
  return {};
}

void SupprimerAssocie(int32_t CodeAssocie) {
  // Checked again here, before the transaction opens, so a caller that did not ask first gets the
  // exception with nothing deleted.
  const std::string refus = RefusSuppressionAssocie(CodeAssocie);
  if (!refus.empty()) throw EGestion(refus);
  TTransactionEcriture transaction(KELBdd::ObtenirBase(Base));
  // The usufructs of the partner's shares depend on him (USU_CODE_NUPRO), as the database's cascade has them.
  KELBdd::ExecuterSQL(Base, Format("DELETE FROM USUFRUITIER WHERE USU_CODE_NUPRO = %d", CodeAssocie));
  KELBdd::ExecuterSQL(Base, Format("DELETE FROM ASSOCIE WHERE ASS_CODE = %d", CodeAssocie));
  // The link stores the entity code as text, hence the quoted literal in place of %d. The nature
  // "A" keeps the links of other entities that carry the same code.
  KELBdd::ExecuterSQL(Base, Format("DELETE FROM LISTE_IMMEUBLE_ENTITE WHERE LIE_NATURE = \"A\" AND LIE_ENT_CODE = %s",
                                   Litteral(std::to_string(CodeAssocie)).c_str()));
  transaction.Valider();
}

std::map<int32_t, double> PartsNuePropriete() {
  std::map<int32_t, double> parts;
  // One row comes back for each bare owner: usufructs of 10 and 15 shares with USU_CODE_NUPRO 4
  // give parts[4] = 25. A partner without usufruct has no entry, so callers should look the code
  // up and not expect a 0.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base, "SELECT SUM(USU_NBPART) AS NBPART, USU_CODE_NUPRO FROM USUFRUITIER GROUP BY USU_CODE_NUPRO");
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("NBPART").IsNull() && !q->FieldByName("USU_CODE_NUPRO").IsNull())
      parts[q->FieldByName("USU_CODE_NUPRO").AsInteger()] = q->FieldByName("NBPART").AsFloat();
  return parts;
}

namespace {

// Loading and storing both go through this key, "455100" giving "SMA455100". The account is not
// trimmed, so the two calls must receive it written the same way.
std::string CodeSMA(const std::string& CompteCourant) { return "SMA" + CompteCourant; }

std::unique_ptr<TKELQuery> RequeteSMA(const std::string& CompteCourant) {
  return KELBdd::CreerRequete(
      Base, "SELECT EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = " + Litteral(CodeSMA(CompteCourant)));
}

}  // namespace

TSoldesMoyens ChargerExtraSMA(const std::string& CompteCourant) {
  TSoldesMoyens soldes;
  if (Trim(CompteCourant).empty()) return soldes;
  std::unique_ptr<TKELQuery> q = RequeteSMA(CompteCourant);
  if (q->Eof()) return soldes;
  // A null column leaves the 0 set by the structure.
  if (!q->FieldByName("EC_V0").IsNull()) soldes.N = q->FieldByName("EC_V0").AsFloat();
  if (!q->FieldByName("EC_V1").IsNull()) soldes.N1 = q->FieldByName("EC_V1").AsFloat();
  return soldes;
}

void SauvegarderExtraSMA(const std::string& CompteCourant, const TSoldesMoyens& Soldes) {
  // Two zeros store nothing, so a row already there keeps its former balances; one zero beside a
  // non-zero balance is stored.
  if (Trim(CompteCourant).empty() || (Soldes.N == 0 && Soldes.N1 == 0)) return;
  const std::string code = Litteral(CodeSMA(CompteCourant));
  const std::string v0 = KELValSQLJet::Instance().Reel(Soldes.N), v1 = KELValSQLJet::Instance().Reel(Soldes.N1);
  bool existe = false;
  {
    // The inner block closes the query before the row is written.
    std::unique_ptr<TKELQuery> q = RequeteSMA(CompteCourant);
    if (!q->Eof()) {
      existe = true;
      // Null is read as 0, as in ChargerExtraSMA, so a row with a null column and a typed 0
      // compare as equal.
      const auto valeur = [&q](const char* Champ) { return q->FieldByName(Champ).IsNull() ? 0.0 : q->FieldByName(Champ).AsFloat(); };
      if (valeur("EC_V0") == Soldes.N && valeur("EC_V1") == Soldes.N1) return;
    }
  }
  // The update goes by code alone, whatever the month of the row, while a new row gets the month
  // 0.
  if (existe)
    KELBdd::ExecuterSQL(Base, "UPDATE EXTRA_COMPTABLE SET EC_V0 = " + v0 + ", EC_V1 = " + v1 + " WHERE EC_CODE = " + code);
  else
    KELBdd::ExecuterSQL(Base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0, EC_V1) VALUES (" + code + ", 0, " + v0 + ", " + v1 + ")");
}

namespace {

// A column of the open dossier's row of the commons, empty when it cannot be read.
std::string ColonneDossier(const char* Colonne) {
  // A failed read is turned into an empty text: the callers then see a missing value and the card
  // goes on.
  try {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", std::string("SELECT ") + Colonne + " FROM DOSSIER WHERE CAB_CODE = " +
                                                Litteral(CodeCabinetEnCours()) + " AND DOS_CODE = " + Litteral(CodeDossierEnCours()));
    return q->Eof() ? std::string() : Trim(q->FieldByName(Colonne).AsString());
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

bool EntrepreneurIndividuelPossible(bool Morale, bool AppelTVVI) {
  if (Morale || AppelTVVI || PlanReferenceDossier() == "SCI") return false;
  // Read after the tests that need no query on the commons. An unreadable status is empty, matches
  // none of the codes and gives false.
  const std::string statut = ColonneDossier("STA_CODE");
  for (const char* s : {"1000", "0004", "4140", "0009", "2120", "2110"})
    if (statut == s) return true;
  return false;
}

std::string SiretDossier() { return ColonneDossier("DOS_SIREN") + ColonneDossier("DOS_NIC"); }

bool SynchronisationAssocies() {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  // Without an open settings table holding a row, the partners count as not synchronised and no
  // field is read.
  return p != nullptr && p->Active() && !p->IsEmpty() && p->FieldByName("PAR_ASSOCIE_QUIB").AsBoolean();
}

void DefinirSynchronisationAssocies(bool Active) {
  TKELTable* p = DataModuleBDDCompta().TablePARAMETRE();
  if (p == nullptr || !p->Active() || p->IsEmpty()) return;
  // The settings row is shared: a refused store is cancelled, so that the next store of the row by another
  // feature does not carry this change along.
  KELBdd::EditerEnreg(*p);
  p->FieldByName("PAR_ASSOCIE_QUIB").SetAsBoolean(Active);
  KELBdd::ValiderOuAnnulerEnreg(*p);
}

void QuitterSynchronisationAssocies() { DefinirSynchronisationAssocies(false); }

}  // namespace kel
