// The run of an interchange importer: see U_Importation.h for what it promises. The per-line guard and the
// run's guard are the two places where errors of the importers turn into lines of the error list.
#include "integration/interchange/U_Importation.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/EtatSynchro.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

std::string MessageDe(const std::exception& e) { return MessageErreurImport(e); }

// The line as text for the trace report (the file's bytes are OEM).
std::string LigneLisible(const std::string& Ligne) { return pagescode::DepuisOEM(Ligne); }

// Layout name -> field name -> position, for every layout of the interchange file: the layouts are the
// program's own, so the positions are made once for the process, not again by every importer.
const std::map<std::string, TPositionsLigne>& PositionsLignesIN() {
  static const std::map<std::string, TPositionsLigne> positions = [] {
    std::map<std::string, TPositionsLigne> p;
    for (int i = 0; i < NbLigneINType; ++i) {
      const auto type = static_cast<TLigneINType>(i);
      p.emplace(NomStructureLigneIN(type), ConstruirePositions(StructureLigneIN(type)));
    }
    return p;
  }();
  return positions;
}

}  // namespace

std::string MessageErreurImport(const std::exception& Erreur) {
  // SQLite's SQLITE_SCHEMA: the statement was prepared again and again while another connection kept changing the
  // base's tables.
  static const std::string schema = "database schema has changed";
  std::string message = MessageException(Erreur);
  const size_t position = message.find(schema);
  if (position != std::string::npos)
    message.replace(position, schema.size(),
                    "la structure de la base a changé pendant le traitement (une restauration ou une mise à jour de "
                    "la base du dossier est en cours dans un autre traitement) ; relancez l'import une fois celle-ci "
                    "terminée");
  return message;
}

TImportation::TImportation() : Attente(std::make_unique<TAttente>("AttenteImportation")) {
  Attente->SetTitre("Interface en cours...");
  Attente->SurTraitement = [this](TAttente*) { AttenteSurTraitement(); };
}

TImportation::~TImportation() = default;

void TImportation::Executer() {
  if (TailleFichier(FFichier) == 0) return;
  try {
    Attente->Executer();
  } catch (const EAbort&) {
    // The run reports its own failures; an abort here means the window already showed one.
  }
}

std::string TImportation::CodeDossierEnregistrement(const std::string& Ligne) const {
  std::string code;
  LireChamp(Ligne, "IND_DOS_CODE", "COMPTA_ENREG_TYPE_6", true, code);
  if (Trim(code).empty()) LireChamp(Ligne, "IND_NUM", "COMPTA_ENREG_TYPE_6", true, code);
  return UpperCase(Trim(code));
}

void TImportation::LireChamp(const std::string& Ligne, const std::string& NomChamp, const std::string& NomStructure,
                             bool Conversion, std::string& Valeur) const {
  LireChampPositions(Ligne, NomChamp, PositionsStructure(NomStructure), Conversion, Valeur);
}

const TPositionsLigne* TImportation::PositionsStructure(const std::string& NomStructure) const {
  const std::map<std::string, TPositionsLigne>& positions = PositionsLignesIN();
  const auto structure = positions.find(NomStructure);
  return structure == positions.end() ? nullptr : &structure->second;
}

void TImportation::LireChampPositions(const std::string& Ligne, const std::string& NomChamp,
                                      const TPositionsLigne* Positions, bool Conversion, std::string& Valeur) const {
  Valeur.clear();
  if (Positions == nullptr) return;
  const auto position = Positions->find(NomChamp);
  if (position == Positions->end()) return;
  Valeur = LireChampPosition(Ligne, position->second, FConversionOEM, Conversion);
}

void TImportation::AfficherProgression() {
  if (NumLgn < NumLgnBorne) return;
  NumLgnBorne += 100;
  Attente->SetPosition(Attente->Position() + 100);
  Attente->SetTexte(Format("Ligne n°%d à %d", NumLgn, NumLgnBorne - 1));
}

bool TImportation::LireLigneSuivante(std::string& Ligne) {
  if (!FHdl || !FHdl->LireLigne(Ligne)) return false;
  DerniereLigne = Ligne;
  ++NumLgn;
  AfficherProgression();
  return true;
}

void TImportation::NoterEcrituresEnregistrees(int32_t Ecritures, int32_t LignesEcritures, int32_t Ligne) {
  NbEcrituresEnregistrees += Ecritures;
  NbLignesEcrituresEnregistrees += LignesEcritures;
  NumLgnEnregistree = Ligne;
  if (SurEcrituresEnregistrees)
    SurEcrituresEnregistrees(NbEcrituresEnregistrees, NbLignesEcrituresEnregistrees, NumLgnEnregistree);
}

bool TImportation::DerniereLigneCoupee(const std::string& Ligne) const {
  TLigneINType type{};
  if (!LigneINTypeDeEnregistrement(TypeEnregistrementIN(Ligne), type)) return false;
  const int32_t largeur = LargeurStructure(StructureLigneIN(type));
  return static_cast<int32_t>(Ligne.size()) < largeur;
}

void TImportation::AjouterAvertissement(const std::string& Texte) {
  const auto pos = std::lower_bound(ListeAvert.begin(), ListeAvert.end(), Texte);
  if (pos == ListeAvert.end() || *pos != Texte) ListeAvert.insert(pos, Texte);
}

void TImportation::Signaler(const std::string& Texte) {
  if (FErreurs != nullptr)
    FErreurs->Ajouter(Texte);
  else
    ListeErr.push_back(Texte);
}

void TImportation::ApresImportation() {
  if (DossierOuvert()) DataModuleBDDCommun().InitialiserDossier(CodeDossierEnCours(), false);
}

void TImportation::SupprimerMouvements() {
  KELRelationsCompta::SupprimerEcritureNNp1(false);
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  // The web copy, which receives the entries posted, loses its copies of the erased ones; the entries keyed on
  // the web that the dossier does not hold yet stay there, waiting to be brought in.
  if (DossierWebConnecte(false)) {
    TKELDataBase& web = compta.MySQLDataBaseDB_D_COMPTA();
    TStringList codes;
    std::unique_ptr<TKELQuery> copies = KELBdd::CreerRequete(web, "SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE_MDB > 0");
    for (copies->First(); !copies->Eof(); copies->Next()) codes.push_back(copies->FieldByName("ECR_CODE").AsString());
    copies.reset();
    for (size_t debut = 0; debut < codes.size(); debut += 500)
      KELRelationsCompta::SuppressionEnCascade(
          web, "ECRITURE", TStringList(codes.begin() + debut, codes.begin() + std::min(codes.size(), debut + 500)));
  }
  KELBdd::RafraichirTables({compta.TableECRITURE(), compta.TableLIGNE_ECRITURE(), compta.TableJOURNAL()});
  compta.MAJParametres();
  TMajBalance().CreerBalance();
}

void TImportation::AttenteSurTraitement() {
  FFinProcessus = nullptr;
  ImportNonAutoriseTRST = false;
  ImportNonAutorise = false;
  NbEcr = NbEcrituresEnregistrees = NbLignesEcrituresEnregistrees = NumLgnEnregistree = 0;
  NumLgn = NbLignesImport = NbLigneHisto = NbLigneEcrExercice = NbLignesAnaN = NbLignesAnaNm = 0;
  NbLignesTiers = NbLignesTiersMaj = NbLignesBanqTiers = NbLignesBanqTiersMaj = NbLgnErreur = 0;
  NbBalancesArchivees = 0;
  NbCpt40 = NbCpt41 = 0;
  ListeErr.clear();
  ListeAvert.clear();
  TypeGOk = false;
  PremierPassGed = true;
  DerniereLigne.clear();

  // A file re-encoded to UTF-8 would have its letters read as others and stored so: refused whole, before
  // anything of it reaches the dossier.
  if (TLecteurIN::SembleUTF8(FFichier)) {
    ImportNonAutorise = true;
    if (FErreurs != nullptr && FRAZErreurs) FErreurs->Vider();
    ++NbLgnErreur;
    Signaler(MessageFichierUTF8(KELFichier::TrouverSansCasse(FFichier), FConversionOEM ? AttenduOEM : AttenduANSI));
    return;
  }

  NombreLignesTotal = TLecteurIN::CompterLignes(FFichier);
  Attente->SetValeurMax(NombreLignesTotal);
  Attente->SetPosition(0);
  NumLgnBorne = 0;

  FHdl = std::make_unique<TLecteurIN>(FFichier);
  FHdl->SetCRIsoleDansLigne(CRIsoleDansLigne());
  if (FErreurs != nullptr && FRAZErreurs) FErreurs->Vider();

  std::string messageFin;
  std::string messageStockage;
  try {
    if (FEffacementMouvements && !MouvementsEffacesParLePassageAvant()) SupprimerMouvements();
    AvantImportation();
    if (!ImportNonAutoriseTRST && !ImportNonAutorise) {
      // The pass before may have read the file on its own: the loop starts again from its first line.
      FHdl = std::make_unique<TLecteurIN>(FFichier);
      FHdl->SetCRIsoleDansLigne(CRIsoleDansLigne());
      NumLgn = 0;
      Attente->SetTitre("Interface en cours...");
      Attente->SetValeurMax(NombreLignesTotal);
      Attente->SetPosition(0);
      NumLgnBorne = 0;
      PremiereLigneTypeO = true;
      NbEcr = 0;
      std::string ligne;
      // The kind of the last line handed to the importer: empty lines after an observation do not end it.
      char derniereLigneTraitee = '\0';
      while (LireLigneSuivante(ligne)) {
        if (ligne.empty()) continue;
        derniereLigneTraitee = ligne[0];
        std::string erreur;
        try {
          // A damaged line costs itself: nothing of it is read, not even its first part.
          if (ContientCRIsole(ligne)) throw EGestion(MessageCRIsole);
          if (LigneCoupee(ligne)) throw EGestion(MessageLigneCoupee);
          RecupererLigne(ligne);
        } catch (const EDefaillanceStockage&) {
          throw;
        } catch (const EFinProcessus&) {
          // The process is ending: every later line would be refused the same way.
          throw;
        } catch (const EEchecSynchronisation&) {
          // A background writer of the entries failed: the rows it was handed are not all in the dossier, and
          // going on would report the run as done.
          throw;
        } catch (const std::exception& e) {
          erreur = MessageDe(e);
        } catch (...) {
          erreur = "Erreur inconnue";
        }
        if (!erreur.empty()) {
          LigneRefusee(DerniereLigne);
          if (FErreurs != nullptr) {
            ++NbLgnErreur;
            ListeErr.push_back(Format("ligne %d: %s", LigneSource(NumLgn), erreur));
          }
          KELLog::Signaler(Format("ligne %d:", NumLgn) + erreur);
          KELLog::Signaler(LigneLisible(DerniereLigne));
        }
      }
      // An observation still pending at the end of the file (on its lines, or on empty lines after them) is stored.
      if (derniereLigneTraitee == 'O' && !Observation.empty()) EnregistrerObservation();
      ApresImportation();
    }
  } catch (const std::exception& e) {
    if (dynamic_cast<const EFinProcessus*>(&e) != nullptr) FFinProcessus = std::current_exception();
    ApresInterruption();
    const std::string erreur = MessageDe(e);
    if (FErreurs != nullptr) {
      ++NbLgnErreur;
      ListeErr.push_back(Format("ligne %d: %s", LigneSource(LigneInterruption()), erreur));
      messageFin = Format("Import interrompu (ligne %d) : %s", LigneSource(LigneInterruption()), erreur);
      if (dynamic_cast<const EDefaillanceStockage*>(&e) != nullptr)
        messageStockage = Format("Enregistrement impossible (disque plein ou en erreur) à la ligne %d : le dossier "
                                 "contient %d écritures du fichier (%d lignes d'écritures), jusqu'à la ligne %d.",
                                 LigneSource(NumLgn), NbEcrituresEnregistrees, NbLignesEcrituresEnregistrees,
                                 LigneSource(NumLgnEnregistree));
    }
    KELLog::Signaler(Format("ligne %d:", LigneInterruption()) + erreur);
    KELLog::Signaler(LigneLisible(DerniereLigne));
  }

  FHdl.reset();
  if (!messageFin.empty() && FErreurs != nullptr) FErreurs->Ajouter(messageFin);
  if (!messageStockage.empty() && FErreurs != nullptr) FErreurs->Ajouter(messageStockage);
  if (FErreurs != nullptr)
    for (std::string& l : FErreurs->Lignes()) l = StringReplace(l, "\r\n", ";", rfReplaceAll);
  if (!ImportNonAutoriseTRST && !ImportNonAutorise) TraiterFichierEntree();
}

void TImportation::TraiterFichierEntree() {
  const std::string chemin = KELFichier::TrouverSansCasse(FFichier);
  std::error_code ec;
  if (FErreurs != nullptr && !FErreurs->EstVide() && NbLgnErreur > 0) {
    const std::string cible = KELFichier::ExtraireNomSansExtension(chemin) + ".ERR";
    fs::remove(cible, ec);
    fs::rename(chemin, cible, ec);
    if (ec) {
      KELLog::Signaler(Format("Impossible de renommer \"%s\" en \"%s\" : %s", chemin, cible, ec.message()));
      // The file keeps its name: the person reading the run learns that the next run imports it again.
      const int code = ec.value();
      const std::string raison = code == EACCES || code == EPERM ? "accès refusé"
                                 : code == EROFS                 ? "support en lecture seule"
                                 : code == EISDIR || code == ENOTEMPTY || code == EEXIST ? "un dossier porte ce nom"
                                                                 : Format("erreur système %d", code);
      FErreurs->Ajouter(Format("Le fichier \"%s\" n'a pas pu être renommé en \"%s\" (%s) : le prochain traitement "
                               "l'importera à nouveau.",
                               chemin, cible, raison));
    }
  } else if (FEffacement) {
    if (!fs::remove(chemin, ec) || ec) KELLog::Signaler(Format("Impossible de supprimer \"%s\"", chemin));
  } else if (FRAZ) {
    std::ofstream vide(chemin, std::ios::binary | std::ios::trunc);
    if (!vide) KELLog::Signaler(Format("Impossible de vider \"%s\"", chemin));
  }
}

}  // namespace kel
