// The rules of the partner register (table ASSOCIE of the dossier) that the partner card applies: the checks
// before a partner is stored, the identity kept by person type, the accounts of dividends and of current-account
// interest, the withholding rates, the limits of adding and deleting, and the average balances of the current
// account kept in EXTRA_COMPTABLE. The functions that read or write run on the open dossier (DB_D_COMPTA).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The most partners a dossier holds.
inline constexpr int32_t NbMaxAssocies = 299;

// The card's tabs a refusal brings forward.
inline constexpr const char* OngletSignaletique = "Signalétique";
inline constexpr const char* OngletSuite = "Suite";

// What the card has typed for a partner, as the checks read it.
struct TSaisieAssocie {
  bool Morale = false;
  std::string Rs, Prenom, NomJF, Spi, Siret;
  TDateTime DateNaissance{};  // the zero date when none was typed
  std::string CodeInsee, CodePostal;
  bool Pfu = false, PfuIcc = false;
  int32_t Retenu = 0, RetenuAutre = 0;  // 0 none, 1 legal rate, 2 specific (or conventional) rate
  double TauxRetenu = 0;
  std::string NumCpt;
};

// A refusal: the message, the tab to bring forward and the column of the edit to focus. Question: the message
// asks Yes/No and the store goes on when the user answers Yes.
struct TControleAssocie {
  std::string Message, Onglet, Champ;
  bool Question = false;
  bool Valide() const { return Message.empty(); }
};

// Every character of the text is allowed in the card's checked edits (printable ASCII and the accented Latin-1
// letters); a text that is not UTF-8 is refused.
bool TexteAssocieAutorise(const std::string& Texte);

// The checks before a partner is stored, in the card's order; the first that fails is given. SaisieEnCours:
// the edit being typed, when one is. AppelTVVI: the building-tax mode, which asks only the identity.
TControleAssocie ControlerSaisieAssocie(const TSaisieAssocie& Saisie, bool AppelTVVI,
                                        const std::string& SaisieEnCours = std::string());
// The identity a stored partner keeps: a legal person no first name, birth name or tax number; a natural
// person no SIRET.
void NettoyerIdentiteAssocie(TSaisieAssocie& Saisie);

// The account of dividends typed: blank, or a root 451, 4551 or 457; the current account: blank, or a root
// 455 or 451. The messages shown when they are refused.
bool CompteDividendeValide(const std::string& Compte);
bool CompteCourantValide(const std::string& Compte);
extern const char* const MsgCompteDividendeIncorrect;
extern const char* const MsgCompteCourantIncorrect;
// The dividend account of a new partner: "457" padded with "0" to the dossier's account length ("457" alone
// when the dossier has none).
std::string CompteDividendeNouvelAssocie();

// The address a new partner of an "SCM" dossier gets at the opening and at the closing of the exercise: the
// dossier's; the country only when the dossier has one. Nothing outside an "SCM" dossier, or when the dossier
// cannot be read.
struct TAdresseAssocie {
  int32_t Numero = 0;
  std::string Voie, Complement, CodePostal, Bureau, Pays;
};
std::optional<TAdresseAssocie> AdresseNouvelAssocieSCM();

// The rate of the withholding on a foreign company's profits once the choice is made: 0 for none, 30 for a
// legal person and 12.8 for a natural person at the legal rate, the current rate kept for a conventional one.
double TauxRetenueAutre(int32_t Choix, bool Morale, double TauxActuel);

// Adding is possible while the register holds fewer than NbMaxAssocies partners.
bool AjoutAssociePossible();
// Why the partner cannot be deleted (used by a dividend distribution, or as a usufructuary); empty when it can.
std::string RefusSuppressionAssocie(int32_t CodeAssocie);
// Deletes the partner, the usufructs of its shares and its free-enjoyment links to buildings, in one write; refused (EGestion with the
// message of RefusSuppressionAssocie) when the partner cannot be deleted.
void SupprimerAssocie(int32_t CodeAssocie);

// The shares held in bare ownership, by bare owner's code: the sum of USU_NBPART of its usufructuaries.
std::map<int32_t, double> PartsNuePropriete();

// The average annual balances (N, N-1) of a current account, 0 and 0 when none are stored.
struct TSoldesMoyens {
  double N = 0, N1 = 0;
};
TSoldesMoyens ChargerExtraSMA(const std::string& CompteCourant);
// Stores the balances typed for the current account: nothing for a blank account, for both 0, or when they are
// the stored ones.
void SauvegarderExtraSMA(const std::string& CompteCourant, const TSoldesMoyens& Soldes);

// The individual-entrepreneur box is offered: a natural person, outside an "SCI" dossier and the building-tax mode,
// in a dossier whose legal status is one of "1000", "0004", "4140", "0009", "2120", "2110".
bool EntrepreneurIndividuelPossible(bool Morale, bool AppelTVVI);
// The dossier's SIREN followed by its NIC, empty when the dossier cannot be read.
std::string SiretDossier();

// The partners are managed by the client-file product (PAR_ASSOCIE_QUIB); the unlock key ends it for the dossier.
bool SynchronisationAssocies();
// Stores PAR_ASSOCIE_QUIB on the settings row (nothing without a row); a refused store leaves the row as stored.
void DefinirSynchronisationAssocies(bool Active);
void QuitterSynchronisationAssocies();

}  // namespace kel
