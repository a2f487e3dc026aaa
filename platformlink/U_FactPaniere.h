// The recognised invoice of a firm that works with the client component: what the program itself does
// around the component's recognition module (the keywords and VAT rates it is fed, the document description
// "INFO.INI" and the keyword file "MOTS.INI" of the recognition folder, the Factur-X XML taken out of the
// invoice's PDF). The module is reached only through the recognition link.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platformlink/U_Roxa.h"

namespace kel {

class TLiaisonROXA;

// The recognition folder: "PRAXOVA/ROXA" under the temporary folder.
std::string RepertoireROXA();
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
  TLiaisonROXA* LiaisonRoxa() const { return FLiaisonRoxa.get(); }

  // Feeds the module with the firm's keywords (ROXA of the firm's accounting commons) and the VAT rates.
  void EnvoyerDonneesMetiers();
  void ChargerMots();
  void ChargerTaux();
  // COMMENTAIRE, NOM FICHIER and TYPE_DOC ("HA": purchase) of "INFO.INI", in the Windows code page.
  void LireFichierINFO();
  // "MOTS.INI" of the recognition folder, in the Windows code page.
  void CreerFichierMOTS();
  // "factur-x.xml" of the Factur-X PDF into the user's temporary folder; its path or empty.
  std::string RecupererFacturX();
  const std::string& CheminPDF() const { return FCheminPDF; }
  void SetCheminPDF(const std::string& Valeur) { FCheminPDF = Valeur; }

private:
  std::unique_ptr<TLiaisonROXA> FLiaisonRoxa;
  std::string FCheminPDF;
  bool FModeSW = false;
  std::set<int64_t> FTauxEnvoyes;
};

}  // namespace kel
