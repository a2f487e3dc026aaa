// The layout loader: a layout file (zipped or not, recognised by its content) or an office document turned
// into the bands and components of two lists, dressed by a style file whose anchored components replace
// or restyle the document's; the document-kind tests of source names; the field lister that reads a
// layout's ".idx" index or the layout itself.
#pragma once

#include <functional>
#include <string>

#include "foundation/KELTypes.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Chart.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"

namespace kel {

enum TFormatEtat : uint8_t { feInconnu = 0, feVRE, feExcel, feWord, fePDF, feCmt, feQuickRep };

TFormatEtat ObtenirFormatFichierEtat(const std::string& Nom);
bool EstFichierVRE(const std::string& Nom);
bool EstFichierExcel(const std::string& Nom);
bool EstFichierWord(const std::string& Nom);
bool EstFichierPDF(const std::string& Nom);
bool EstFichierCmt(const std::string& Nom);
bool EstEditionQR(const std::string& Nom);
bool EstReferenceGED(const std::string& Nom);

class TImpressionVRE;

class TChargerVRE {
public:
  std::string Fichier;
  std::string FichierStyle;
  // The engine the components belong to (set on each by the load), or null.
  IDocumentVRE* ImpressionVRE = nullptr;
  // Binds the loader to an engine: when it changes, the engine's component and band lists, source and style
  // file become the loader's.
  void SetImpressionVRE(TImpressionVRE* Valeur);
  TListeBandes* Bandes = nullptr;
  TListeComposants* Composants = nullptr;
  const TEnregHeader& Header() const { return FHeader; }

  // Loads the source into the lists. Missing source or style file: ceOuvertureImpossible; a zip archive
  // that cannot be extracted ceDecompressionImpossible; bad signature ceMauvaisFormat; a damaged record
  // ceFichierEndommage.
  void Charger();

  // Whether a file lies on a network file system (a zipped layout there is read through a copy); tests may
  // replace it.
  static std::function<bool(const std::string&)> EstSurReseau;

private:
  bool ChargerFichier(const std::string& Nom, TListeComposants* ListeStyle, const std::string& Document);
  void ChargerDocumentBureautique();
  void AppliquerStyle(TListeComposants& ComposantsStyle);
  TEnregHeader FHeader;
  int FPositionStyle = 1;
  TImpressionVRE* FMoteur = nullptr;
};

// A loader on these lists without engine: loads and returns the header.
void ChargerFichierVRE(const std::string& Fichier, TEnregHeader& Header, TListeBandes& Bandes,
                       const std::string& FichierStyle, TListeComposants& Composants);

// A layout read only to be looked at: its header, bands and components, freed with it whatever the way out.
struct TFeuilleLue {
  explicit TFeuilleLue(const std::string& Fichier);
  ~TFeuilleLue();
  TFeuilleLue(const TFeuilleLue&) = delete;
  TFeuilleLue& operator=(const TFeuilleLue&) = delete;
  TEnregHeader Entete;
  TListeBandes bandes;
  TListeComposants composants;

private:
  void Liberer();
};

// The font of the first label of a style file anchored esCommentaire; false when there is none.
bool ObtenirPoliceZoneCommentaire(const std::string& FichierStyle, TPoliceCanevas& Police);

// The fields of a layout: from its index unless Forcer or it has none, else from the layout itself.
void ListerRubriquesEtat(const std::string& Fichier, TStringList& ListeRubriques, bool Forcer,
                         TStringList* ListeOle = nullptr, TStringList* ListeDynas = nullptr,
                         TStringList* ListeCalculs = nullptr, TStringList* ListeCalculDynas = nullptr);

}  // namespace kel

namespace kel {

// Saves a sheet's bands and their children (sheet positions, 20 units from the page corner) as a layout
// file: each band followed by its children in child order, calculations and charts left out; then every
// calculation, band by band; then every chart. A merge field in a break band is saved with tab level 0.
// Components are stored in page coordinates. Failures as EnregistrerFichierVRE.
void EnregistrerFeuilleVRE(const std::string& NomFichierPhysique, const TEnregHeader& Header, TListeBandes& Bandes,
                           const TOptionsSauvegardeVRE& Options);

}  // namespace kel
