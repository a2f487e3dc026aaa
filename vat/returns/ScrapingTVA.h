// The import of the VAT returns read back from the tax portal (the JSON text of the retrieval window,
// vat/returns/ConnexionSCRAP.h): one CERFA_TVA row per return whose month has none yet, marked CT_SCRAPING_TVA,
// its boxes in LIGNE_CERFA_TVA, and for a CA3 its bases split by VAT code and rate into SAISIE_HT ("ventilation
// automatique") so that it reopens, prints and turns into entries like a generated return. Every outcome is a
// line of the error list. A return and its boxes are stored together or not at all; a split that cannot be
// made leaves the return without SAISIE_HT rows, which the assistant then marks (ChargerErreursScraping).
// Main thread; writes the open dossier.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

class TScrapingTVA {
public:
  // The JSON text of the returns found; empty when the user gave up.
  std::function<std::string()> ObtenirJSON;
  // The outcome lines, in order.
  std::vector<std::string> Erreurs;

  // RecupererDeclarations inside the wait window.
  void Executer();
  // The whole import; never raises: a failure ends it with its lines, the returns created before it stay.
  void RecupererDeclarations(TAttente* Attente = nullptr);

  // 0 CA3 family, 1 CA12, 2 CA12A, 3 none.
  static int32_t TypeTVADeclaration(const std::string& Type);
  // False for the boxes the form computes and the import does not take.
  static bool EstZoneSaisie(const std::string& Type, const std::string& Zone);

private:
  // The new CT_CODE; -1 when the month has a return already (of whatever kind).
  int32_t CreerDeclaration(const std::string& Annee, const std::string& Mois, const std::string& DateDepot,
                           const std::string& Type);
  void AjouterLigneCerfa(int32_t CtCode, const std::string& Type, int32_t Famille, const std::string& Valeur,
                         const std::string& Zone);
  void VentilerDeclaration(int32_t CtCode, int32_t Annee, int32_t Mois);
  void ObtenirCodeIntraCom(TDateTime Date);
  void ObtenirCodeAutoLiquide(TDateTime Date);
  void SignalerErreurVentilation(const std::string& Message);

  bool FOK = true;
  bool IntraComDejaRecupere = false, AutoLiquideDejaRecupere = false;
  std::string TVACodeIntraCom, TVACodeAutoLiquide;
  Currency TVATauxIntraCom, TVATauxAutoLiquide;
};

// The firm has a login for the retrieval service (CAB_LOG_SCRAP of the firm's parameters).
bool ScrapingTVAParametre();
// The CT_CODE of the returns whose boxes have no SAISIE_HT row at all (an import whose split failed).
std::set<int32_t> ChargerErreursScraping();

}  // namespace kel
