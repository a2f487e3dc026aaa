// Small business rules of the French chart of accounts that every accounting feature shares: which account
// codes are third-party, fixed-asset, excluding-tax or treasury accounts; the messages of the entry-check
// results; the references that tie an entry to a stored document ("GED;n") or a document basket
// ("PANIERE;n"); the next document number; label templates with @-masks; the switch that hands a dossier
// password to a sibling program; and the choice of the client-component library file.
//
// Account codes begin with a digit of the chart's class, or "C" (client) / "F" (supplier) for third-party
// accounts keyed by letter. Everything here is stateless and never raises, except where said.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kel {

// Entry-validation results, with their stored ordinal values.
enum TErreurEcriture : uint8_t {
  eeOk = 0,
  eeFichier,
  eeJnlACptC,
  eeJnlVCptF,
  eeJnlAFournCre0,
  eeJnlTCltCre0,
  eeJnlVCltDeb0,
  eeJnlTFournDeb0,
  eeDebDifCre,
  eeTVASupHT,
  eeInfDateDebEx,
  eeInfDateEdDef,
  eeSupNp1,
  eeSupN,
  eeDateIncorrecte,
  eeEcritureVierge,
  eeEcritureInexistante,
  eeColInterdit,
  eeCptCodeNonTrouve,
  eeEcritureBloquee,
  eeJournalBloque,
  eeEcritureVerrouillee,
  eeEcritureValidee,
  eeCptSurpervise,
  eeCptInterdit,
  eePeriodeBloque
};

// Invoices considered: all, purchases, sales.
enum TypeFacture { tfTous, tfAchat, tfVente };

// When figures are published to the web platform: real time, at the revision date, at the last return, at
// entry validation, at a chosen date.
enum TModePublicationWeb { mpTempsReel, mpDateRevision, mpDerniereDeclaration, mpValidationEcr, mpDatePerso };

// ---- Account codes -------------------------------------------------------------------------------------

// 'C' or 'F' when the code starts with it, otherwise 'G' (general account, also for an empty code).
char TypeCompte(const std::string& code);
bool EstCompteTiers(const std::string& code);
// At least 2 characters, the first a digit, "C" or "F".
bool EstCodeCompteValide(const std::string& code);
// Classes 20 to 27.
bool EstCompteImmobilisation(const std::string& code);
// 4886 and 4887.
bool EstCompteRepartitionPeriodique(const std::string& code);
// Not empty and a fixed asset, a class 6 or 7 account or a periodic-spread account.
bool EstCompteHT(const std::string& code);
// A third-party account, or one starting with 401, 404, 411, 455, 467, 511, 512, 514, 515 or 53.
bool EstCompteTiersOuTresorerie(const std::string& code);
// The journal is a treasury journal (nature 3) or the account a third-party one.
bool EstReglementActif(const std::string& code, int32_t natureJournal);
// False when nombre is not positive or the code is empty; else by the first character: 1 to 5, 8, "C" and
// "F" give valeurBilan, 6 valeurClasse6, 7 valeurClasse7, anything else false.
bool ValeurSelonClasseCompte(const std::string& code, int32_t nombre, bool valeurClasse6, bool valeurClasse7,
                             bool valeurBilan);
// True when the prefix is empty, equal to the code, or begins the code (with case).
bool EstPrefixeDe(const std::string& prefixe, const std::string& code);
inline bool EstPositif(int32_t valeur) { return valeur > 0; }

// The same rules under the names the account features use.
inline char CategorieCompte(const std::string& code) { return TypeCompte(code); }
inline bool EstCompteImmoChargeProduit(const std::string& code) { return EstCompteHT(code); }
inline bool EstCompte4886Ou4887(const std::string& code) { return EstCompteRepartitionPeriodique(code); }
inline bool ComparerCodes(const std::string& racine, const std::string& code) { return EstPrefixeDe(racine, code); }
// The collective root of a third-party account: "41" for a customer ("C..."), "40" otherwise, an empty
// code included.
std::string RacineCollectifTiers(const std::string& code);
// One of the non-empty ";"-separated roots of liste begins the code (or equals it).
bool DansListeCodes(const std::string& code, const std::string& liste);
// Service revenue accounts: roots 704, 706, 7094, 7096 and 44589 (VAT due on receipts by default).
bool EstComptePrestations(const std::string& code);
// Bank, branch and account numbers joined and trimmed make the 21 characters of a French bank identity.
bool RIBComplet(const std::string& banque, const std::string& guichet, const std::string& compte);

// A range of account codes, both ends included; the three default ranges cover customers, suppliers and
// general accounts.
struct TFourchette {
  std::string Deb;
  std::string Fin;
};
using TFourchettes = std::array<TFourchette, 3>;
// The sixteen ranges of an account filter.
using TFiltreCompte = std::array<TFourchette, 16>;
void FourchettesParDefaut(TFourchettes& F);

// The well-formed form of an account code; the entry check reports every stored code that differs from it
// as badly named. A code whose first character cannot begin an account of its category (Categorie 'G':
// a digit 1 to 9; another category: "0", "9", "C" or "F"), or a general code of class 1 to 8 whose second
// character is not a digit, is put under "471"; from the second character on, lower-case letters are
// raised and anything but digits, capitals, ".", "_", blanks and NUL becomes "_"; the code is cut to 12
// characters (digit first) or 13 ("C" or "F" first); trailing blanks become "_". Characters are counted as
// code points.
std::string NormaliserCodeCompte(const std::string& code, char categorie);
// The text with the accents of French lower-case vowels (à â ä è é ê ë î ï ô ö ù û ü ÿ) removed, then
// upper-cased (AnsiUpperCase).
std::string SansAccents(const std::string& texte);

// ---- Messages ------------------------------------------------------------------------------------------

// The message of an entry-check result; "" for eeOk, eePeriodeBloque and a value outside the enumeration.
std::string LibelleErreurEcriture(TErreurEcriture code);

// ---- Document references -------------------------------------------------------------------------------

bool EstLienGED(const std::string& reference);
// The number after "GED;" when the whole rest is a 32-bit integer, else -1.
int32_t NumeroDocumentGED(const std::string& reference);
bool EstLienPaniere(const std::string& reference);
// The number after "PANIERE;" when the whole rest is a 64-bit integer (basket documents are numbered
// beyond 32 bits), else -1.
int64_t NumeroDocumentPaniere(const std::string& reference);
// On texte1 when surTexte1, else on texte2: 1 for a "GED;" reference, 2 for a "PANIERE;" one, 0 otherwise.
int32_t TypeLienDocument(bool surTexte1, const std::string& texte1, const std::string& texte2);

// ---- Other operations ----------------------------------------------------------------------------------

// The trailing run of digits (its last 8 at most) plus one, or minus one with decrementer, zero-padded to
// the run's width: FA000123 gives FA000124, FA999 gives FA1000, A0 decremented gives A-1. A number that
// starts with a blank or ends without a digit is returned unchanged.
std::string IncrementerNumeroPiece(const std::string& numero, bool decrementer);
// Each mask replaced as a whole word (the whole label, at its start before a blank, at its end after a
// blank, or the first one between blanks): "@I"/"@i" by valeurI (a title), "@P"/"@p" by valeurP (a document
// number), "@D"/"@d" by month and year "03/2024", "@M"/"@m" by the month name and year "Mars 2024". A month
// outside 1 to 12 has an empty name.
std::string RemplacerMasquesLibelle(const std::string& libelle, const std::string& valeurI,
                                    const std::string& valeurP, int32_t annee, int32_t mois);
// "-PASSCRYPTE=" and the dossier password in its stored scrambled form between double quotes, for the
// command line of a sibling program; the password never appears in clear.
std::string ParametreMotDePasse(const std::string& motDePasseBrouille);

// The .NET bridge that registers the client-component library (CrossTalk's TMiddle on the original
// platform). This platform has no such bridge: a caller that has none does not call
// ChargerAssemblyClientQuib, which is the component-absent path.
class TMiddle {
public:
  virtual ~TMiddle() = default;
  virtual void AddAssembly(const std::string& fichier) = 0;
};

// Chooses the client-component library under the installation folder (Ledgora, Paylora or the common
// one) from "/FORCE_CHOIX_MODULE=C|P|D" or else the running program, and registers it with the bridge;
// nothing is registered when no candidate file exists.
void ChargerAssemblyClientQuib(const std::string& repertoire, TMiddle& pont);

}  // namespace kel
