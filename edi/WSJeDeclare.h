// The link with the JeDeclare portal: the portal's own library (a closed library of the suite, found in the
// programs folder) reached through the eight functions of IBibliothequeWSJDC, loaded once per process, initialised
// with the web-service account of the user, the firm or the dossier, then used to deposit a generated file.
//
// The library is made by a loader (DefinirChargeurWSJeDeclare); this machine's own finds none, so the warning
// naming the library and the programs folder applies. Passwords are stored scrambled, unscrambled only to be given
// to the library and never traced. Main thread only; one connection at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "edi/HistoriqueEDI.h"
#include "foundation/KELChaine.h"
#include "foundation/KELTypes.h"

namespace kel {

// One attachment of a message the library reads: its file name, then its content (empty when none).
struct TPieceMessageWSJDC {
  TShortString Nom;
  std::string Contenu;
};
struct TMessageWSJDC {
  TPieceMessageWSJDC Pieces[3];
};

// The library's eight exports. The texts it allocates come back as owned strings: giving them back to the
// library ("WSJDCFreeMem") is the adapter's part.
class IBibliothequeWSJDC {
public:
  virtual ~IBibliothequeWSJDC() = default;
  virtual void WSJDCInitialisation(const TShortString& Utilisateur, const TShortString& MotDePasse,
                                   const TShortString& Editeur, const TShortString& Logiciel,
                                   const TShortString& Masque) = 0;
  virtual bool WSJDCEnvoiFichierEDI(const TShortString& Fichier, const TShortString& Description, uint8_t TypeGeneration,
                                    TShortString& CodeRetour, const std::string& TexteComplementaire) = 0;
  virtual void WSJDCTraduireCodeRetour(TShortString& Texte, int32_t CodeRetour) = 0;
  virtual void WSJDCRecupListeMessage(TShortString& CodeRetour, TDateTime Debut, TDateTime Fin, uint8_t Selection,
                                      uint8_t TypeGeneration, uint8_t TypeRetour, std::string& Liste) = 0;
  virtual std::string WSJDCDerniereErreur() = 0;
  virtual bool WSJDCLectureMessage(const TShortString& Id, const TShortString& Type, TMessageWSJDC& Message,
                                   uint8_t TypeGeneration, bool PiecesZippees) = 0;
  virtual void WSJDCLiberationDll() = 0;
};

// Makes the library of that name (a bare name, or a full path); null when it cannot be loaded.
using TChargeurWSJDC = std::function<std::unique_ptr<IBibliothequeWSJDC>(const std::string& Nom)>;
// Installs the loader (empty: this machine's own, which loads nothing). Releases a library loaded before.
void DefinirChargeurWSJeDeclare(TChargeurWSJDC Chargeur);

enum TAppliWS { tAWsAUTO, tAWsCompta, tAWsPaie };

// The account of the user's settings (Autonome), else of the firm or the open dossier, then ChargerWSJeDeclare.
bool ConnecterWSJeDeclare(const std::string& NomEditeur, const std::string& NomLogiciel, bool Autonome,
                          bool AvecDossier, TAppliWS Appli);
// MotDePasse is the stored (scrambled) password. True when the library is loaded (and was initialised then).
bool ChargerWSJeDeclare(const std::string& NomEditeur, const std::string& NomLogiciel, const std::string& Utilisateur,
                        const std::string& MotDePasse);
// The characters of the account the library accepts, with the warnings of a refusal.
bool VerifierCompteWS(const std::string& Utilisateur, const std::string& MotDePasse);
// Deposits the file; on success CheminFichier becomes its path in the history folder (the file stays where it is
// for an EDI-TVA file while the commons are open in web-client access mode).
bool DeposerFichierJeDeclare(std::string& CheminFichier, const std::string& Description, TTypeGenerationEDI TypeGeneration,
                             const std::string& TexteComplementaire = std::string(), bool AfficherErreur = true,
                             bool AfficherConfirmation = false);
// EGestion with the library's last error.
[[noreturn]] void LeverErreurWSJDC();
void LibererWSJeDeclare();
// The loaded library (null when none): the portal reading drives it once connected.
IBibliothequeWSJDC* BibliothequeWSJeDeclare();
// The short string of a text (EKELException for one longer than 255 bytes).
TShortString ChaineCourteWSJDC(const std::string& Texte);

}  // namespace kel
