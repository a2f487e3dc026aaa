// TRecuperationDossierQUIB: brings a dossier's identity from the firm-client database into the firm's
// commons (DOSSIER, BANQUE, CABINET), the firm accounting database (DESTINATAIRE) and the open dossier
// (PARAMETRE, EXTRA_COMPTABLE), and sends back to the firm-client side the values it lacks. The accounting
// importer calls it for a dossier record of a firm that works with the firm-client database.
//
// The firm-client database is reached only through the client component's connection link
// (CreerConnexionQuib), its dossier link and the dossier-client link. Without the component no link is
// made: GererDossierQUIB returns false and changes nothing; it never pretends to have recovered anything.
// Every step is traced with the prefix "DllCom: ". Values of the firm-client record reach SQL only as bound
// values of table datasets or as literals of the SQL-literal helpers. Main thread only; one object may serve
// several calls, each building and freeing its own connection and link.
#pragma once

#include <memory>
#include <string>

#include "platformlink/U_DialogueQuibClient.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELTable;

class TRecuperationDossierQUIB {
public:
  TRecuperationDossierQUIB();
  ~TRecuperationDossierQUIB();
  TRecuperationDossierQUIB(const TRecuperationDossierQUIB&) = delete;
  TRecuperationDossierQUIB& operator=(const TRecuperationDossierQUIB&) = delete;

  // True when the dossier was found in the firm-client database (updated or not); StatutDossier receives a
  // sentence for the caller's report. False without a connection (nothing changed, status untouched) or
  // when the firm-client side has no such dossier.
  bool GererDossierQUIB(const std::string& CabCode, const std::string& DosCode, bool ForcerMiseAJour,
                        bool CommunsUniquement, std::string& StatutDossier);

  // ---- Text rules of the update, shared with the tests -------------------------------------------------------
  // The dossier's first address line: the first "," becomes a space; a leading number (up to the first
  // space) is the street number; the rest, trimmed, is the street.
  static void DecouperAdresseDossier(const std::string& Adresse, std::string& Numero, std::string& Voie);
  // A bank's or recipient's first address line: the number is the longest prefix of at most four
  // characters that starts with a digit and where a non-digit may only follow a digit (so "12B"), the
  // street is the rest, trimmed.
  static void DecouperAdresseBanque(const std::string& Adresse, std::string& Numero, std::string& Voie);
  // A firm-client date (text beginning with yyyymmdd) as a date; 0 for an empty or unreadable text.
  static TDateTime DateQuib(const std::string& Valeur);
  // TIER_REGL from the firm-client payment code: "P" "L" "C" "E" "T" "V" kept, "A" gives "B", else "R".
  static std::string ModeReglement(const std::string& CodeReglement);
  // DOS_REG_FISC from the firm-client tax regime: "RN" when blank, "RN" in place of "RC".
  static std::string RegimeFiscal(const std::string& Regime);

private:
  // False when an error stopped it (reported in the error box and the status).
  bool MettreAJourDossier(const std::string& CabCode, const std::string& DosCode, TIConnexion& Connexion,
                          std::string& StatutDossier, bool CommunsUniquement);
  void MettreAJourBanques(const std::string& CabCode, const std::string& DosCode, TKELTable& Dossier);
  void MettreAJourParametres(bool& ModificationsAEnvoyer);
  void MettreAJourNombreParts();
  void MettreAJourDestinataire(const KELQuibClientCOM::Dossier& Destinataire, const std::string& Genre);
  void MettreAJourTenue(bool Tenue);
  TKELTable& Destinataires();
  // The value sent back to the firm-client side, and the flag of changes to send.
  void Renvoyer(const std::string& Propriete, const std::string& Valeur, bool& ModificationsAEnvoyer);

  std::unique_ptr<TAttente> AttenteDossierQUIB;
  TypeIDossier DossierQUIB;
  std::unique_ptr<TLiaisonDossier> LiaisonDossier;
  std::unique_ptr<TKELTable> TableDestinataire;
  bool ForcerSIE = false;
  bool ForcerConseil = false;
  bool ForcerOGA = false;
};

}  // namespace kel
