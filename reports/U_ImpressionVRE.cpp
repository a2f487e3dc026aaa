#include "reports/U_ImpressionVRE.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/U_KELLangue.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_Chart.h"

namespace kel {

namespace {

constexpr const char* NomDonneesPropres = "TImpressionVRE_Donnees";

bool MemeTexteSansCasse(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::map<std::string, TFabriqueIntegrationQR>& ClassesIntegrationQR() {
  static std::map<std::string, TFabriqueIntegrationQR> classes;
  return classes;
}

std::vector<std::string> DecouperPortee(const std::string& Portee) {
  std::vector<std::string> valeurs;
  if (Portee.empty()) return valeurs;
  size_t debut = 0;
  while (true) {
    const size_t fin = Portee.find(';', debut);
    valeurs.push_back(Portee.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  // "A;" names one level, not a second empty one.
  if (valeurs.size() > 1 && valeurs.back().empty()) valeurs.pop_back();
  return valeurs;
}

// A table or column name as a layout's header and break bands carry it: letters (accented ones too),
// digits and "_", so that quoted it can only ever be a name.
bool EstNomSQL(const std::string& Nom) {
  if (Nom.empty() || Nom.size() > 128) return false;
  return std::all_of(Nom.begin(), Nom.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
  });
}

}  // namespace

// ---- Report editions ----

TIntegrationQR::TIntegrationQR(std::string Lib, bool IntegrerListe) : FLibelle(std::move(Lib)) {
  if (IntegrerListe) ListeIntegrationQR().Ajouter(this);
}

void TListeIntegrationQR::Ajouter(TIntegrationQR* IntegrationQR) { FListe.emplace_back(IntegrationQR); }

TIntegrationQR* TListeIntegrationQR::TrouverIQR(const std::string& NomClasse) const {
  for (const auto& i : FListe)
    if (MemeTexteSansCasse(i->ClassName(), NomClasse)) return i.get();
  return nullptr;
}

std::string TListeIntegrationQR::LibelleIQR(const std::string& NomClasse) const {
  const TIntegrationQR* i = TrouverIQR(NomClasse);
  return i ? i->Libelle() : std::string();
}

bool TListeIntegrationQR::Contient(const TIntegrationQR* IntegrationQR) const {
  return std::any_of(FListe.begin(), FListe.end(), [&](const auto& i) { return i.get() == IntegrationQR; });
}

TListeIntegrationQR& ListeIntegrationQR() {
  static TListeIntegrationQR liste;
  return liste;
}

void EnregistrerClasseIntegrationQR(const std::string& NomClasse, TFabriqueIntegrationQR Fabrique) {
  std::string cle = NomClasse;
  std::transform(cle.begin(), cle.end(), cle.begin(), [](unsigned char c) { return std::toupper(c); });
  if (Fabrique)
    ClassesIntegrationQR()[cle] = std::move(Fabrique);
  else
    ClassesIntegrationQR().erase(cle);
}

std::unique_ptr<TIntegrationQR> CreerClasseIntegrationQR(const std::string& NomClasse) {
  std::string cle = NomClasse;
  std::transform(cle.begin(), cle.end(), cle.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto it = ClassesIntegrationQR().find(cle);
  return it == ClassesIntegrationQR().end() ? nullptr : it->second();
}

std::function<std::unique_ptr<IImprimantePDF>(const std::string&, const TWPDevModes&)>
    TServicesImpressionVRE::CreerImprimantePDF;
std::function<TRectVRE(TDestinationImpression, IImprimantePDF*)> TServicesImpressionVRE::TaillePage;
std::function<void(int, int)> TServicesImpressionVRE::CreerEtiquette;
std::function<void(const std::string&)> TServicesImpressionVRE::SauverEtatEMF;
std::function<std::unique_ptr<IDocumentPDF>(const std::string&)> TServicesImpressionVRE::OuvrirPDF;
std::function<bool(const std::string&, const std::string&, bool)> TServicesImpressionVRE::ConvertirEnPdf;
std::function<bool(const std::string&, const std::vector<TAppelMacro>&, bool, const std::string&)>
    TServicesImpressionVRE::TraiterClasseur;
std::function<bool(const std::string&, bool)> TServicesImpressionVRE::EditerDocument;

// ---- The list of loaded documents ----

void TListeImpressionVRE::Ajouter(TImpressionVRE* IVRE, bool ImprimerEtat, bool SurSommaire) {
  FListe.push_back(std::make_unique<TInfosEtat>(TInfosEtat{IVRE, ImprimerEtat, SurSommaire}));
}

void TListeImpressionVRE::Supprimer(int N, bool SupprimerIVRE) {
  auto& entree = FListe.at(static_cast<size_t>(N));
  if (SupprimerIVRE) delete entree->IVRE;
  FListe.erase(FListe.begin() + N);
}

void TListeImpressionVRE::ToutSupprimer(bool SupprimerIVRE) {
  for (int i = Count() - 1; i >= 0; --i) Supprimer(i, SupprimerIVRE);
}

void TListeImpressionVRE::SetImprimerEtat(int N, bool Valeur) {
  TInfosEtat& e = *FListe.at(static_cast<size_t>(N));
  if (e.ImprimerEtat != Valeur) e.ImprimerEtat = Valeur;
}

void TListeImpressionVRE::SetSurSommaire(int N, bool Valeur) {
  TInfosEtat& e = *FListe.at(static_cast<size_t>(N));
  if (e.SurSommaire != Valeur) e.SurSommaire = Valeur;
}

int TListeImpressionVRE::NbSelectionnes() const {
  return static_cast<int>(std::count_if(FListe.begin(), FListe.end(), [](const auto& e) { return e->ImprimerEtat; }));
}

// ---- Helpers of the unit ----

uint8_t TypeChampVivant(uint8_t TypeOrigine, TTypeChampsVivants Format) {
  switch (Format) {
    case tcvOrigine: return TypeOrigine;
    case tcvCts:
      switch (TypeOrigine) {
        case ktcMonnetaireSansZeroEtCts: return ktcMonnetaireSansZero;
        case ktcMonnetaireSansCts: return ktcMonnetaire;
        case ktcMonnetaireSansZeroEtCtsCpt: return ktcMonnetaireSansZeroCpt;
        case ktcMonnetaireSansCtsCpt: return ktcMonnetaireCpt;
        default: return TypeOrigine;
      }
    case tcvSansCts:
      return static_cast<uint8_t>(KELFormater::EstFormatMonnetaireSansCts(static_cast<TKELTypeChamp>(TypeOrigine)));
  }
  return TypeOrigine;
}

std::string TexteRequetePortee(const std::string& Table, const std::vector<std::string>& ChampsRupture,
                               const std::string& Portee, bool UtiliseVREIndex) {
  const KELValSQL& val = KELValSQLJet::Instance();
  std::vector<std::string> conditions;
  const std::vector<std::string> valeurs = DecouperPortee(Portee);
  for (size_t k = 0; k < valeurs.size() && k < ChampsRupture.size(); ++k)
    conditions.push_back("[" + ChampsRupture[k] + "] = " + val.Texte(valeurs[k]));
  if (UtiliseVREIndex) conditions.push_back("[VRE_TYPE] <> " + val.Texte("S"));
  std::string sql = "SELECT * FROM [" + Table + "]";
  for (size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  if (UtiliseVREIndex) {
    sql += " ORDER BY [VRE_NUM]";
  } else if (!ChampsRupture.empty()) {
    sql += " ORDER BY ";
    for (size_t i = 0; i < ChampsRupture.size(); ++i) sql += (i ? ", [" : "[") + ChampsRupture[i] + "]";
  }
  return sql;
}

std::string ExtraireCodeFusion(const std::string& Code, bool Cle) {
  const std::string lu = utf8::Debut(Code, 128);
  const size_t p = lu.find(';');
  if (Cle) return p == std::string::npos ? std::string() : lu.substr(p + 1);
  return p == std::string::npos ? lu : lu.substr(0, p);
}

std::string AssemblerCodeFusion(const std::string& Champ, const std::string& Cle) {
  return utf8::Debut(Cle.empty() ? Champ : Champ + ";" + Cle, 255);
}

// ---- The engine ----

std::recursive_mutex& TImpressionVRE::VerrouImpression() {
  static std::recursive_mutex verrou;
  return verrou;
}

TImpressionVRE::TImpressionVRE(const void* AOwner) : MultiThread(AOwner != nullptr) {}

TImpressionVRE::~TImpressionVRE() {
  try {
    KELLog::Ecrire("TImpressionVRE.Destroy", FFichierSource + "-Libération mémoire");
    KELLog::Ecrire("TImpressionVRE.Destroy", "Nettoyage références");
  } catch (...) {
  }
  // The preview keeps the viewer's pages drawn with this engine's stamps, while they are still there.
  try {
    LibererPrevisualisateurPDF();
  } catch (...) {
  }
  Reinitialiser();
  // An edition of the program-wide list is the list's; one made for this engine is this engine's.
  FIQR = nullptr;
  for (const std::string& d : FDossiersConversion) {
    std::error_code ec;
    std::filesystem::remove_all(d, ec);
  }
}

bool TImpressionVRE::PoliceZoneCommentaire(TPoliceCanevas& Police) const {
  if (!FAvecFontZone) return false;
  Police = FFontZoneCommentaire;
  return true;
}

void TImpressionVRE::SetFichierSource(const std::string& Valeur) {
  FFichierSource = Valeur;
  if (FFichierSourceOrigine.empty()) FFichierSourceOrigine = Valeur;
  const TFormatEtat f = FormatEtat();
  if ((f == feExcel || f == feWord) && FComposantsOle.NbComposants() > 0)
    static_cast<TCOle*>(FComposantsOle.LComposant(1))->ChargerOle(Valeur);
}

void TImpressionVRE::RemplacerDocument(const std::string& Valeur) {
  FFichierSourceOrigine = Valeur;
  SetFichierSource(Valeur);
}

void TImpressionVRE::SetWPPDFPrinterInterne(IImprimantePDF* Valeur) {
  if (FImprimantePDFCreee && FImprimantePDFCreee.get() != Valeur) FImprimantePDFCreee.reset();
  FWPPDFPrinterInterne = Valeur;
}

void TImpressionVRE::SetDonnees(TMemTable* Valeur) {
  if (Valeur == FDonnees) return;
  if (FDonneesPropres && FDonneesPropres.get() != Valeur) FDonneesPropres.reset();
  FDonnees = Valeur;
}

void TImpressionVRE::Notification(const TMemTable* Retire) {
  if (Retire && Retire == FDonnees) {
    if (FDonneesPropres.get() == Retire) (void)FDonneesPropres.release();
    FDonnees = nullptr;
  }
}

bool TImpressionVRE::FDP() {
  return FBandes.NbComposants() == 0 || FBandes.LComposant(1)->TypeBande() == tbFDP;
}

int TImpressionVRE::NbChampsModifiables() {
  int n = 0;
  for (int i = 1; i <= FComposantsVivants.NbComposants(); ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(FComposantsVivants.LComposant(i)); r && r->NiveauTab == ntModif) ++n;
  return n;
}

int TImpressionVRE::NbChampsInteractifs() {
  int n = 0;
  for (int i = 1; i <= FComposantsVivants.NbComposants(); ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(FComposantsVivants.LComposant(i)); r && r->NiveauTab == ntInter) ++n;
  return n;
}

void TImpressionVRE::SetTypeChampsVivants(TTypeChampsVivants Valeur) {
  if (Valeur == FTypeChampsVivants) return;
  FTypeChampsVivants = Valeur;
  for (int i = 1; i <= FComposantsVivants.NbComposants(); ++i) {
    auto* c = static_cast<TCChampDynamique*>(FComposantsVivants.LComposant(i));
    c->TypeChamp = TypeChampVivant(c->TypeChampOrg(), Valeur);
  }
}

void TImpressionVRE::Reinitialiser() {
  FListeRuptures.ToutEffacer();
  FDPDt.reset();
  // Components outside every band belong to no band list: freed here.
  std::set<const TCComposant*> enfants;
  for (int i = 1; i <= FBandes.NbComposants(); ++i) {
    TListeComposants& e = FBandes.LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= e.NbComposants(); ++k) enfants.insert(e.LComposant(k));
  }
  for (int i = 1; i <= FComposants.NbComposants(); ++i)
    if (!enfants.count(FComposants.LComposant(i))) delete FComposants.LComposant(i);
  FComposants.ToutEffacer();
  FComposantsVivants.ToutEffacer();
  FComposantsOle.ToutEffacer();
  FBandes.DetruireComposants();
  FDetail = -1;
}

TIntegrationQR* TImpressionVRE::IQR() {
  if (FIQR) return FIQR;
  const std::string texte = FFichierSource.substr(1);
  const size_t barre = texte.find('|');
  const std::string classe = texte.substr(0, barre);
  const std::string parametres = barre == std::string::npos ? std::string() : texte.substr(barre + 1);
  TIntegrationQR* iqr = ListeIntegrationQR().TrouverIQR(classe);
  if (!iqr) {
    FIQRPropre = CreerClasseIntegrationQR(classe);
    if (!FIQRPropre) throw EClassNotFound(Format("TImpressionVRE.IQR : Classe non trouvée \"%s\" !", classe));
    iqr = FIQRPropre.get();
  }
  iqr->SetParam(parametres);
  FQRPageListVRE = std::make_unique<TQRPageListVRE>();
  FIQR = iqr;
  return iqr;
}

void TImpressionVRE::Charger() {
  Reinitialiser();
  TChargerVRE chargeur;
  chargeur.SetImpressionVRE(this);
  chargeur.Charger();
  FHeader = chargeur.Header();

  if (FormatEtat() == feQuickRep) {
    if (MultiThread) throw EMoteurImpression(ceQRNonMultiThread, FFichierSource);
    TIntegrationQR* iqr = IQR();
    iqr->Preparer();
    iqr->Executer();
    FHeader.DefinirOrientation(iqr->OrientationEdition());
    FQRPageListVRE->ReportTitle = iqr->TitreEdition();
    FQRPageListVRE->Pages.clear();
    const int n = iqr->NbPagesEdition();
    for (int p = 1; p <= n; ++p) FQRPageListVRE->Pages.push_back(iqr->PageEdition(p));
    FEtatVide = n == 0;
    iqr->Liberer();
  }

  if (FDP() && !FHeader.FichierCom().empty() && FBandes.NbComposants() > 0) {
    TCCommentaire* bloc = nullptr;
    for (int i = 1; i <= FComposants.NbComposants() && !bloc; ++i)
      bloc = dynamic_cast<TCCommentaire*>(FComposants.LComposant(i));
    if (bloc) {
      if (!FichierStyle.empty()) FAvecFontZone = ObtenirPoliceZoneCommentaire(FichierStyle, FFontZoneCommentaire);
    } else {
      bloc = new TCCommentaire;
      bloc->ImpressionVRE = this;
      FComposants.Ajoute(bloc);
      TCBande* premiere = FBandes.LComposant(1);
      bloc->SetBandeMere(premiere);
      premiere->ComposantsEnfants().Ajoute(bloc);
      bloc->SetPageComplete(true);
    }
  }

  for (int i = 1; i <= FComposants.NbComposants(); ++i) {
    TCComposant* c = FComposants.LComposant(i);
    if (auto* champ = dynamic_cast<TCChampDynamique*>(c)) {
      FComposantsVivants.Ajoute(champ);
      if (auto* dyna = dynamic_cast<TCDyna*>(c); dyna && SurEvaluerDynas) dyna->SurEvaluer = SurEvaluerDynas;
      if (auto* calcul = dynamic_cast<TCCalcul*>(c); calcul && SurRefsNonTrouvees)
        calcul->SurRefNonTrouvee = SurRefsNonTrouvees;
      if (auto* rubrique = dynamic_cast<TCRubrique*>(c); rubrique && FHeader.TypeAcces() == taNormal)
        rubrique->SetCleDeFusion("");
    } else if (auto* der = dynamic_cast<TCLigneDer*>(c)) {
      der->HauteurBDP = PiedDePage() ? PiedDePage()->Height() : 0;
    } else if (auto* com = dynamic_cast<TCCommentaire*>(c)) {
      if (SurEvaluerCommentaires) com->SurCodeCommentaire = SurEvaluerCommentaires;
    } else if (dynamic_cast<TCOle*>(c)) {
      FComposantsOle.Ajoute(c);
    } else if (auto* label = dynamic_cast<TCLabel*>(c); label && Langue != 0) {
      label->Caption = KELLangue::Traduire(ContexteTraduction, label->Caption, Langue);
    }
  }

  if (!FDP()) {
    ConstruireListeRuptures();
    FDetail = FBandes.RechercherBande(tbDetail, 1);
    FDPDt = std::make_unique<TCBande>();
    FDPDt->SetTypeBande(tbComplementaire);
    FDPDt->ImpressionVRE = this;
    const TCBande* detail = FDetail > 0 ? FBandes.LComposant(FDetail) : nullptr;
    FDPDt->SetBounds({detail ? detail->Left() : 0, 0, detail ? detail->BoundsRect().Right : 0, 0});
    FDPDt->SetColor(detail ? detail->Color() : clWhite);
  }
  if (SurApresChargement) SurApresChargement(*this);
}

void TImpressionVRE::ConstruireListeRuptures() {
  FListeRuptures.ToutEffacer();
  const int n = FBandes.NbComposants();
  int fin = n;  // the last band is the page footer: the first backward search starts before it
  for (int debut = FBandes.RechercherBande(tbDebutRupture, 2); debut > 0;
       debut = FBandes.RechercherBande(tbDebutRupture, debut + 1)) {
    int trouve = -1;
    for (int k = fin - 1; k > debut; --k)
      if (FBandes.LComposant(k)->TypeBande() == tbFinRupture) {
        trouve = k;
        break;
      }
    if (trouve < 0)
      throw EMoteurImpression(ceMauvaisFormat, FFichierSource + " : rupture \"" + FBandes.LComposant(debut)->Nom +
                                                   "\" sans fin de rupture");
    FListeRuptures.Ajoute(FBandes.LComposant(debut), false);
    FListeRuptures.Ajoute(FBandes.LComposant(trouve), false);
    fin = trouve;
  }
}

void TImpressionVRE::Executer() {
  if (FormatEtat() == feQuickRep || FBandes.NbComposants() == 0) Charger();
  InitialiserSourceDeDonnees();
  Imprimer(nullptr, std::string());
}

void TImpressionVRE::InitialiserSourceDeDonnees() {
  if (SurInitialiserSourceDeDonnees) SurInitialiserSourceDeDonnees(*this);
  if (!FDonnees && (!FHeader.Alias().empty() || !FHeader.Table().empty())) {
    if (FDP() || FListeRuptures.NbComposants() == 0) {
      auto table = std::make_unique<TKELTable>();
      table->SetName(NomDonneesPropres);
      table->SetDatabaseName(FHeader.Alias());
      table->SetTableName(FHeader.Table());
      table->SetIndexName("PrimaryKey");
      FDonneesPropres = std::move(table);
    } else {
      auto requete = std::make_unique<TKELQuery>();
      requete->SetName(NomDonneesPropres);
      requete->SetDatabaseName(FHeader.Alias());
      FDonneesPropres = std::move(requete);
    }
    FDonnees = FDonneesPropres.get();
    if (dynamic_cast<TKELQuery*>(FDonnees)) ConstruireRequetePortee();
  }
  for (int i = 1; i <= FComposants.NbComposants(); ++i) {
    TCComposant* c = FComposants.LComposant(i);
    if (auto* r = dynamic_cast<TCRubrique*>(c))
      r->Donnees = VerifierSourceDeDonnees();
    else if (auto* cd = dynamic_cast<TCCalculDyna*>(c))
      cd->Donnees = VerifierSourceDeDonnees();
    else if (auto* com = dynamic_cast<TCCommentaire*>(c))
      com->Donnees = FDonnees;
  }
}

TMemTable* TImpressionVRE::VerifierSourceDeDonnees() {
  if (!FDonnees) throw EMoteurImpression(ceErreurBDD, FFichierSource);
  return FDonnees;
}

void TImpressionVRE::SetPortee(const std::string& Valeur) {
  if (Valeur == FPortee) return;
  FPortee = Valeur;
  if (FDonnees) ConstruireRequetePortee();
}

// The table and the break fields come from the layout file: each is checked as a name and as a column of the
// table before it is written, quoted, into the statement; the scope values go in as text literals.
void TImpressionVRE::ConstruireRequetePortee() {
  auto* requete = dynamic_cast<TKELQuery*>(FDonnees);
  if (!requete) throw EConvertError("Transtypage incorrect : la source de données n'est pas une requête");
  const std::string table = FHeader.Table();
  if (!EstNomSQL(table)) throw EMoteurImpression(ceMauvaisFormat, "Table \"" + table + "\" incorrecte");
  std::vector<std::string> champs;
  for (int i = 1; i <= FListeRuptures.NbComposants(); i += 2) {
    const auto* rupture = dynamic_cast<const TCRupture*>(FListeRuptures.LComposant(i));
    champs.push_back(rupture ? rupture->Champ : std::string());
  }
  TKELQuery sonde;
  sonde.SetDatabaseName(FHeader.Alias());
  sonde.SetSQL("SELECT * FROM [" + table + "] WHERE 1 = 0");
  sonde.Open();
  std::vector<std::string> aVerifier = champs;
  if (UtiliseVREIndex) aVerifier.insert(aVerifier.end(), {"VRE_TYPE", "VRE_NUM"});
  for (const std::string& c : aVerifier)
    if (!EstNomSQL(c) || !sonde.FindField(c))
      throw EMoteurImpression(ceMauvaisFormat, "Champ \"" + c + "\" absent de la table \"" + table + "\"");
  sonde.Close();
  const bool ouverte = requete->Active();
  requete->Close();
  requete->SetSQL(TexteRequetePortee(table, champs, FPortee, UtiliseVREIndex));
  if (ouverte) requete->Open();
}

void TImpressionVRE::ModifierFichierCommentaire(const std::string& Fichier) { FHeader.DefinirFichierCom(Fichier); }
void TImpressionVRE::ModifierCheminCommentaire(const std::string& Chemin) { FHeader.DefinirCheminCom(Chemin); }
void TImpressionVRE::ModifierAccesBDD(const std::string& Alias, const std::string& Table) {
  FHeader.DefinirAlias(Alias);
  FHeader.DefinirTable(Table);
}

void TImpressionVRE::AffilierComposant(TCComposant* Composant) {
  Composant->ImpressionVRE = this;
  FComposants.Ajoute(Composant);
  TCBande* mere = FBandes.TrouverBandeMere(Composant);
  Composant->SetBandeMere(mere);
  if (mere) mere->ComposantsEnfants().Ajoute(Composant);
}

void TImpressionVRE::AffilierTampon(TCTampon* Tampon, bool ArrierePlan) {
  if (!ArrierePlan || !FDP()) {
    AffilierComposant(Tampon);
    return;
  }
  TCBande* bande = FBandes.TrouverBandeMere(Tampon);
  if (!bande) return;
  TListeComposants& enfants = bande->ComposantsEnfants();
  std::vector<TCComposant*> retires;
  for (int i = enfants.NbComposants(); i >= 1; --i) {
    TCComposant* c = enfants.LComposant(i);
    auto* label = dynamic_cast<TCLabel*>(c);
    if (label && !c->ComposantStyle && !dynamic_cast<TCTampon*>(c)) {
      retires.insert(retires.begin(), c);
      enfants.Supprime(i);
    }
  }
  AffilierComposant(Tampon);
  for (TCComposant* c : retires) enfants.Ajoute(c);
}

void TImpressionVRE::RetirerComposant(TCComposant* Composant) {
  if (TCBande* mere = Composant->GetBandeMere()) {
    const int p = mere->ComposantsEnfants().RechercherComposant(Composant);
    if (p > 0) mere->ComposantsEnfants().Supprime(p);
  }
  if (const int p = FComposants.RechercherComposant(Composant); p > 0) FComposants.Supprime(p);
  if (const int p = FComposantsVivants.RechercherComposant(Composant); p > 0) FComposantsVivants.Supprime(p);
  if (const int p = FComposantsOle.RechercherComposant(Composant); p > 0) FComposantsOle.Supprime(p);
  delete Composant;
}

}  // namespace kel
