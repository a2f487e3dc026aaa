// The approved e-invoicing platform's invoices in the dossier: the link between such an invoice and the entry
// booked from it (STATUT_PA, HISTO_STATUT_PA for history entries) with its platform status and date, its
// removal from the basket once filed, and the notice sent to the platform when a booked invoice is paid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "platformlink/composant/U_DialogueQuibClientType.h"

namespace kel {

class TPIC;
class TWebServicePic;
class TIVarkoQuib;
class TKELPaniere;

// The platform data of one basket document.
struct TInfoDocPA {
  std::string IdPic;
  int64_t DocId = 0;
  TDateTime DateDispo = 0;
  int32_t StatutPic = 0;
  bool Existe = false;
};

// Sends an invoice status to the platform: through the component's platform link, or the web platform's
// invoice-status client in company access. Connects on first need and stays connected.
class TClientPic {
public:
  TClientPic();
  ~TClientPic();
  TClientPic(const TClientPic&) = delete;
  TClientPic& operator=(const TClientPic&) = delete;
  bool EnvoyerStatut(const std::string& DocPic, int64_t DaaIdGed, int32_t EcrCode, int32_t NouveauStatut,
                     std::string& MsgErreur);

private:
  void Connecter();
  std::unique_ptr<TPIC> PIC;
  std::unique_ptr<TWebServicePic> WSPic;
  bool Connecte = false;
};

class TMajStatutPa {
public:
  // IVarko: a deposit link the caller keeps (may be null: one is made on first need).
  explicit TMajStatutPa(TIVarkoQuib* IVarko = nullptr);
  ~TMajStatutPa();
  TMajStatutPa(const TMajStatutPa&) = delete;
  TMajStatutPa& operator=(const TMajStatutPa&) = delete;

  void SetInfoiVarkoRecord(const TypeInfoDociVarko& Value);
  const std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko>& InfoiVarko() const { return FInfoiVarko; }
  void SetInfoiVarko(const std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko>& Valeur) { FInfoiVarko = Valeur; }

  TInfoDocPA RecupererInfosDocument(int64_t DocIDPaniere);
  bool TraiterStatutFacture(const TInfoDocPA& Info, int64_t DaaIdGed, int32_t EcrCode);
  // Inserts or updates one status row: a status only rises, and an older date never replaces a newer one.
  static void ModifierCreerLigne(int64_t DaaIdGed, int32_t EcrCode, const std::string& PicId, TDateTime PicDate,
                                 int32_t PicStatut, bool EstHisto);
  // ListeSQLWhere: conditions on the entry lines, built by the caller.
  void NotifierPaiementFactureMultiple(const TStringList* ListeSQLWhere, std::string& MsgErreur);
  void NotifierPaiementUnique(int32_t EcrCode, std::string& MsgErreur);

  // The status client and the basket, made on first use (tests put their own).
  TClientPic& ClientPicUtilise();
  TKELPaniere& Paniere();
  void DefinirPaniere(std::unique_ptr<TKELPaniere> Paniere);

private:
  TIVarkoQuib& RecupererIVarkoQuib();

  std::unique_ptr<TClientPic> ClientPic;
  std::unique_ptr<TKELPaniere> KELPaniere;
  TIVarkoQuib* IVarkoQuib = nullptr;
  std::unique_ptr<TIVarkoQuib> IVarkoQuibPropre;
  bool EstUnRecord = false;
  bool InitIVarko = false;
  std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko> FInfoiVarko;
  TypeInfoDociVarko FInfoiVarkoRecord;
};

}  // namespace kel
