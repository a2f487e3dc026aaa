// The recognised invoice of a firm that works with the client component: what the program itself does
// around the component's recognition module (the keywords and VAT rates it is fed, the document description
// "INFO.INI" and the keyword file "MOTS.INI" of the recognition folder, the Factur-X XML taken out of the
// invoice's PDF). The module is reached only through the recognition link.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platformlink/U_Roxa.h"
#include "platformlink/composant/KELQuibClientCOM.h"

namespace kel {

class TLiaisonROXA;
struct TLigneEcriture;

// The element a correction of the user concerns.
enum ElementPaniere { epTTC, epHT, epTVA, epPiece, epDate };

// One row of the third parties offered to the module: a third party with one of its learned zones, or with
// empty zone columns when it has none. TIER_BASE is the alias the row was read from.
struct TLigneTiersPaniere {
  std::string CPT_CODE, TIER_RS, TIER_SIREN, TIER_TEL, TIER_ZONE_OCR, TIER_ADR_EMAIL;
  int32_t TIER_CODE = 0;
  std::string TIER_BASE, TIER_CEE, RECO_TYPE;
  int32_t RECO_TAUX = 0;  // hundredths of a percent
  double RECO_LEFT = 0, RECO_RIGHT = 0, RECO_TOP = 0, RECO_BOTTOM = 0;
};

// The recognition folder: "PRAXOVA/ROXA" under the user's own temporary folder.
std::string RepertoireROXA();
// The name=value lines of the module's "INFO.INI" in the recognition folder (Windows code page), names upper-cased
// and trimmed, values as written; none when the file is not there.
std::vector<std::pair<std::string, std::string>> ValeursFichierINFO();
// "ROXA.MIR", the module's result, is in the recognition folder.
bool FichierResultatROXAExiste();
// Writes the embedded file named "factur-x.xml" of the PDF into the folder; its path, or empty when the PDF
// has none or cannot be read.
std::string ExtraireFacturX(const std::string& CheminPDF, const std::string& Repertoire);

class TFactPaniere : public TElementFacture {
public:
  // The recognition link through the component factory (silent); without it the model stays empty.
  TFactPaniere();
  ~TFactPaniere() override;

  void Initialisation() override;
  bool LADDocument() override;
  // A new basket document: its Factur-X flag and, for a Factur-X document, its PDF extracted (unless the
  // caller manages the PDF's path).
  void ENumDoc(int32_t Value) override;
  bool ModeSW() const { return FModeSW; }
  void SetModeSW(bool Valeur) { FModeSW = Valeur; }
  TLiaisonROXA* LiaisonRoxa() const { return FLiaisonRoxa.get(); }

  // Feeds the module with the firm's keywords (ROXA of the firm's accounting commons) and the VAT rates.
  void EnvoyerDonneesMetiers();
  void ChargerMots();
  void ChargerTaux();
  // The firm's then the dossier's third parties of the kind ("F" suppliers, "C" customers) other than the
  // dossier itself, with the zones learned on their invoices and the model of their next piece number;
  // only when the kind changes, unless forced.
  void ChargerTiers(char C_F, bool Forcer);
  // Stores the zones the module learned about the recognised third party (not for Factur-X).
  void EnregInfosTiers();
  // The account is among the third parties offered (also true without a link).
  bool TiersExiste(const std::string& NomTiers) const;
  std::string TiersSelonSiren() override;
  std::string TiersSelonIntracom() override;
  const std::vector<TLigneTiersPaniere>& TableTiers() const { return FTableTiers; }
  // COMMENTAIRE, NOM FICHIER and TYPE_DOC ("HA": purchase) of "INFO.INI", in the Windows code page.
  void LireFichierINFO();
  // "MOTS.INI" of the recognition folder, in the Windows code page.
  void CreerFichierMOTS();
  // Reads the recognised invoice into the model (the module's own reading, or the one given), having the
  // module analyse the document first when asked; false without a link or a reading.
  bool RecupererInfosDLL(bool AnalyserDocument,
                         std::shared_ptr<KELQuibClientCOM::KELFacture> Lecture = nullptr);
  // The user's corrections teach the module, then the result is read again: a zone marked on the page, a
  // value typed in an entry line (amounts in cents, rates in hundredths of a percent), a typed date.
  void MajDonnees(ElementPaniere Element, const TKELPosition& Donnees, const std::string& TVACode);
  void MajDonneesSaisie(ElementPaniere Element, const TLigneEcriture& Ligne, const std::string& TVACode);
  void MajDateSaisie(const std::string& Date);
  // The module reads the XML of the Factur-X PDF; false when there is none.
  bool AnalyserFacturX();
  // "factur-x.xml" of the Factur-X PDF into the user's temporary folder; its path or empty.
  std::string RecupererFacturX();
  const std::string& CheminPDF() const { return FCheminPDF; }
  void SetCheminPDF(const std::string& Valeur) { FCheminPDF = Valeur; }

private:
  void LireInfosPaniere();
  // The rate of the VAT code at the invoice date (today without a date), in hundredths of a percent.
  std::string TauxPaniere(const std::string& CodeTVA) const;
  std::unique_ptr<TLiaisonROXA> FLiaisonRoxa;
  std::string FCheminPDF;
  bool FModeSW = false;
  std::set<int64_t> FTauxEnvoyes;
  std::vector<TLigneTiersPaniere> FTableTiers;
};

}  // namespace kel
