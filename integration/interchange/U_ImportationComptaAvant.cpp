// The pass before the entries of the accounting import and the dossier record.
//
// The pass reads the file twice with a reader of its own. The first reading takes the dossier records at the
// head of the file and the purge markers "V8" / "V9"; the second writes journals, analytic sections and
// keys, accounts, notes and archived balances inside one write block of the dossier database, then the bank
// lines in a block of their own. Any error raised here ends the import (the driver's closing message); a
// write block that an error leaves is undone.
//
// The collaborator's right is checked before anything is read, for every import. A dossier record at the head
// of the file names the dossier the file is for: another than the open one is opened (created in the commons
// when missing) before the file is read further. No other user may be connected to the dossier imported into.
#include "integration/interchange/U_ImportationCompta.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELTable.h"
#include "data/relations/KELRelationsCompta.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "integration/interchange/OutilsImportationInternes.h"
#include "integration/interchange/U_RecuperationDossierQUIB.h"

namespace kel {

namespace {

using outils_importation::Sql;

}  // namespace

bool AjouterCompteSiAbsent(const std::string& Code, const std::string& Libelle, const std::string& Collectif,
                           bool EstCollectif) {
  if (EstCollectif && !Collectif.empty()) throw EGestion("Un collectif ne peut être lié à un autre collectif");
  TKELTable& compte = *DataModuleBDDCompta().TableCOMPTE();
  if (compte.FindKey({Variant(Code)})) return false;
  try {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(Code);
    const char categorie = TypeCompte(Code);
    compte.FieldByName("CPT_CATEG").SetAsString(std::string(1, categorie));
    compte.FieldByName("CPT_LETTRABLE").SetAsString(categorie == 'C' || categorie == 'F' ? "O" : "N");
    compte.FieldByName("CPT_LIB").SetAsString(Libelle.empty() ? "Compte n°" + Code : Libelle);
    if (AnalytiqueParDefaut(Code)) compte.FieldByName("CPT_ANA").SetAsString("O");
    if (TVAEncaissementsParDefaut(Code)) compte.FieldByName("CPT_TYPE_TVA").SetAsString("E");
    compte.FieldByName("CPT_COL").SetAsBoolean(EstCollectif);
    if (!Collectif.empty()) compte.FieldByName("CPT_CPT_COL").SetAsString(Collectif);
    KELBdd::ValiderEnreg(compte);
  } catch (...) {
    compte.Cancel();
    throw;
  }
  return true;
}

char TImportationComptaVelta::Categorie(const std::string& Code) { return TypeCompte(Code); }

// ---- Rights -----------------------------------------------------------------------------------------------

bool TImportationComptaVelta::ControlerFonctionImport() {
  if (AutoriserFonctionDossier(CodeCollaborateur(), "TRST", "")) return true;
  ImportNonAutoriseTRST = true;
  Signaler("Impossible d'importer le dossier, vous n'avez pas la fonction TRST !");
  return false;
}

bool TImportationComptaVelta::ControlerUtilisateursConnectes() {
  if (!TConnexionDossier::VerifierUtilisateursConnectes(false, true, "", "", false, false)) return true;
  ImportNonAutorise = true;
  Signaler("Impossible d'importer le dossier, un autre utilisateur est connecté sur ce dossier !");
  // A program stopped without leaving its session (killed, or on another workstation) blocks until then.
  if (const std::string echeance = TConnexionDossier::EcheanceUtilisateursConnectes(); !echeance.empty())
    Signaler(echeance);
  return false;
}

bool OuvrirDossierDuFichier(const std::string& Code, const std::string& LigneDossier, const TAppli& Applis) {
  const std::string cabinet = CodeCabinetEnCours();
  bool cree = false;
  TKELTable& dossier = *DataModuleBDDCommun().TableDOSSIER();
  {
    TIndexProvisoire index(dossier, "PrimaryKey");
    if (!dossier.FindKey({Variant(cabinet), Variant(Code)})) {
      try {
        dossier.Append();
        dossier.FieldByName("CAB_CODE").SetAsString(cabinet);
        dossier.FieldByName("DOS_CODE").SetAsString(Code);
        // A row without its currency and its tax mode cannot be opened: the record's own, their layout's defaults
        // when it has none (the record's reader writes the rest once the dossier is open).
        const auto valeur = [&](const char* Champ, const char* Defaut) {
          std::string v;
          LireChampParNom(LigneDossier, Champ, COMPTA_ENREG_TYPE_6, v, true, true);
          v = Trim(v);
          return v.empty() ? std::string(Defaut) : v.substr(0, 1);
        };
        dossier.FieldByName("DOS_MON_EX0").SetAsString(valeur("IND_MON", "E"));
        dossier.FieldByName("DOS_IMP").SetAsString(valeur("IND_IMP", "S"));
        if (!CommunsSansServeur()) dossier.FieldByName("DOS_MIGRE").SetAsBoolean(true);
        KELBdd::ValiderEnreg(dossier);
        cree = true;
      } catch (...) {
        dossier.Cancel();
        throw;
      }
    }
  }
  if (DossierOuvert()) FermerDossierGeneral(AppliEnCours(), false);
  OuvrirDossierGeneral(Code, Applis, true, true, true, true, true);
  return cree;
}

void TImportationComptaVelta::OuvrirDossierEnregistrement(const std::string& Code, const std::string& Ligne) {
  // The tables this importer keeps belong to the dossier closed.
  TableARCHIVAGE.reset();
  TableEXTRA_COMPTABLE.reset();
  TableHISTO_ECRITURE.reset();
  TableBANQUE.reset();
  TableTIERS.reset();
  OublierComptesEtJournauxConnus();
  FDossierDuFichierCree = OuvrirDossierDuFichier(Code, Ligne, AppliEnCours()) || FDossierDuFichierCree;
  FDossierDuFichier = Code;
  if (CabinetAvecClientQuib("")) {
    std::string statut;
    TRecuperationDossierQUIB().GererDossierQUIB(CodeCabinetEnCours(), Code, true, false, statut);
  }
}

// ---- The pass ---------------------------------------------------------------------------------------------

void TImportationComptaVelta::AvantImportation() {
  ClesRepartitionVues.clear();
  ListeUpdateNote.clear();
  FListeDocGed.clear();
  ListeInsertSecAna.clear();
  ListeSecAna.clear();
  ListeSecAnaCharge = false;
  OublierComptesEtJournauxConnus();
  ListeCptALettrerO.clear();
  ComptesALettrerNotes.clear();
  DerPiece.clear();
  NbLgnEquilibrage = 0;
  EcrituresReequilibrees.clear();
  if (FErreurs == nullptr) FormIntErreursComptaVelta->Liste().Vider();
  CleRepartitionCourante.clear();
  CompteurLigneCle = -1;
  AnalytiqueLu = false;
  const bool nonHierarchique = InfosAnalytique.NonHierarchique;
  const auto sections = InfosAnalytique.SectionsAna;
  const int32_t niveaux = InfosAnalytique.NbNivAna;
  InfosAnalytique = TInfosAnalytique();
  InfosAnalytique.NonHierarchique = nonHierarchique;
  InfosAnalytique.SectionsAna = sections;
  InfosAnalytique.NbNivAna = niveaux;
  BalanceARafraichir = ImportType6 = DossierVide = HistoriqueRepris = TableEcrARafraichir = false;
  FImportTypeT = CompteCree = false;
  ParametresExercicesModifies = false;

  if (!ControlerFonctionImport()) return;

  // First reading: the dossier records at the head, the purge markers anywhere. A line holding a lone CR is
  // damaged: it is read by no pass, the entries' pass names it. Nothing is purged before the dossier imported
  // into is known and no other user is connected to it.
  {
    TLecteurIN lecteur(FFichier);
    lecteur.SetCRIsoleDansLigne(CRIsoleDansLigne());
    std::string ligne;
    bool tete = true;
    bool utilisateursControles = false;
    // The entries the caller asked to delete are those of the dossier imported into, and only once the import
    // is allowed there: a refused import deletes nothing.
    bool mouvementsEffaces = false;
    const auto effacerMouvements = [&] {
      if (!FEffacementMouvements || mouvementsEffaces) return;
      mouvementsEffaces = true;
      SupprimerMouvements();
    };
    const auto finTete = [&] {
      tete = false;
      if (!DossierOuvert()) return true;
      utilisateursControles = true;
      if (!ControlerUtilisateursConnectes()) return false;
      effacerMouvements();
      return true;
    };
    while (lecteur.LireLigne(ligne)) {
      NumLgn = lecteur.NumeroLigne();
      DerniereLigne = ligne;
      if (ContientCRIsole(ligne)) continue;
      if (tete) {
        if (ligne.size() >= 2 && ligne[0] == '6') {
          const std::string code = CodeDossierEnregistrement(ligne);
          if (!DossierOuvert() || code != UpperCase(CodeDossierEnCours())) {
            if (code.empty()) throw EGestion("Le fichier d'interface ne contient pas d'information dossier !");
            OuvrirDossierEnregistrement(code, ligne);
            // The caller follows the import into that dossier.
            if (SurDossierDuFichierOuvert && !SurDossierDuFichierOuvert()) {
              ImportNonAutorise = true;
              return;
            }
          }
          if (!ControlerUtilisateursConnectes()) return;
          utilisateursControles = true;
          effacerMouvements();
          BalanceARafraichir = !FMajBalanceEnDirect;
          ImportType6 = true;
          RecupererLigne(ligne);
          continue;
        }
        if (!utilisateursControles && !finTete()) return;
        tete = false;
      }
      // Without a dossier the purges have nothing to act on: the run stops below.
      if (!DossierOuvert()) break;
      if (ligne.size() >= 2 && ligne[0] == 'V') {
        if (ligne[1] == '8')
          KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM ARCHIVAGE");
        else if (ligne[1] == '9')
          KELRelationsCompta::SupprimerEcritureHisto(false);
      }
    }
    if (tete && !utilisateursControles && !finTete()) return;
  }
  // Without a dossier record the file is for the open dossier; without either nothing can be imported.
  if (!DossierOuvert()) throw EGestion("Le fichier d'interface ne contient pas d'information dossier !");

  CreerGenerateurs();
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TableDossier(TableARCHIVAGE, "ARCHIVAGE", "MOIS_ANNEE_CPT");
  KELBdd::RafraichirTables({TableARCHIVAGE.get()});
  TableDossier(TableEXTRA_COMPTABLE, "EXTRA_COMPTABLE", "PrimaryKey");
  KELBdd::RafraichirTables({TableEXTRA_COMPTABLE.get()});
  ChargerListesReference();

  // Second reading, in one write block, tracing off.
  TStringList lignesRapprochement;
  KbmMemTableRqArchivage.clear();
  const bool trace = KELLog::EstActive();
  KELLog::Desactiver();
  try {
    // Automatic fields are not read back inside the pass's block.
    TBlocEcriture bloc = TBlocEcriture::SurBase(compta.DatabaseD_COMPTA(), false, true);
    Attente->SetTitre("Récupération des lignes de journal/compte");
    Attente->SetValeurMax(NombreLignesTotal);
    Attente->SetPosition(0);
    NumLgn = 0;
    NumLgnBorne = 0;
    TLecteurIN lecteur(FFichier);
    lecteur.SetCRIsoleDansLigne(CRIsoleDansLigne());
    std::string ligne;
    while (lecteur.LireLigne(ligne)) {
      ++NumLgn;
      DerniereLigne = ligne;
      AfficherProgression();
      if (ligne.size() < 2 || ContientCRIsole(ligne)) continue;
      switch (ligne[0]) {
        case '7':
          LireJournal(ligne);
          break;
        case 'A':
          LireAnalytique(ligne);
          AnalytiqueLu = true;
          break;
        case '4':
          LireCompte(ligne);
          BalanceARafraichir = !FMajBalanceEnDirect;
          break;
        case 'N':
          LireNote(ligne);
          break;
        case '8':
          LireArchivage(ligne);
          break;
        case '9':
          lignesRapprochement.push_back(ligne);
          break;
        default:
          break;
      }
    }
    if (!KbmMemTableRqArchivage.empty()) {
      Attente->SetTexte("Récupération des lignes de balance archivée");
      Attente->SetValeurMax(static_cast<int>(KbmMemTableRqArchivage.size()));
      Attente->SetPosition(0);
      for (const auto& [cle, requete] : KbmMemTableRqArchivage) {
        KELBdd::ExecuterSQL("DB_D_COMPTA", requete);
        Attente->SetPosition(Attente->Position() + 1);
      }
      NbBalancesArchivees += static_cast<int32_t>(KbmMemTableRqArchivage.size());
    }
    bloc.Terminer();
  } catch (...) {
    KELLog::DefinirSiActive(trace);
    throw;
  }
  KELLog::DefinirSiActive(trace);
  if (trace) KELLog::Ecrire("AvantImportation", "Série de NbEnregTable sur table PARAMETRE et DOSSIER");
  if (ParametresExercicesModifies) compta.MAJParametres();
  if (!KbmMemTableRqArchivage.empty()) KELBdd::RafraichirTables({TableARCHIVAGE.get()});
  KbmMemTableRqArchivage.clear();

  if (!lignesRapprochement.empty()) {
    Attente->SetTexte("Récupération des lignes de rapprochement bancaire");
    Attente->SetValeurMax(static_cast<int>(lignesRapprochement.size()));
    Attente->SetPosition(0);
    // The history entries the lines add (their codes read back, so outside a write block) and the lines' block
    // are kept together: a line that fails takes the entries of those read before it, so that no entry is left
    // without its lines. A store without transactions has kept them: they are removed, their lines with them.
    std::vector<int32_t> entrees;
    try {
      TTransactionEcriture transaction(compta.DatabaseD_COMPTA());
      TStringList requetes;
      for (const std::string& l : lignesRapprochement) {
        DerniereLigne = l;
        LireLigneRapprochement(l, requetes, entrees);
        Attente->SetPosition(Attente->Position() + 1);
      }
      TBlocEcriture bloc = TBlocEcriture::SurBase(compta.DatabaseD_COMPTA(), false);
      for (const std::string& r : requetes) KELBdd::ExecuterSQL("DB_D_COMPTA", r);
      bloc.Terminer();
      transaction.Valider();
    } catch (...) {
      try {
        for (const int32_t code : entrees) {
          KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM HISTO_LIGNE_ECRITURE WHERE HE_CODE = %d", code));
          KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM HISTO_ECRITURE WHERE HE_CODE = %d", code));
        }
        if (TableHISTO_ECRITURE) KELBdd::RafraichirTables({TableHISTO_ECRITURE.get()});
      } catch (const std::exception&) {
        // The failure that ended the lines is the one the import reports.
      }
      throw;
    }
  }

  if (AnalytiqueLu) CorrigerClesAutomatiques();
  if (FDemandeRepriseNotesCPT) LireArchiveNotes();
}

// ---- Notes archive --------------------------------------------------------------------------------------------

void TImportationComptaVelta::LireArchiveNotes() {
  namespace fs = std::filesystem;
  const std::string archive = KELFichier::TrouverSansCasse(FFichier + "_Notes.zip");
  if (!fs::exists(archive)) {
    Signaler("Le fichier \"" + FFichier + "_Notes.zip\"  n'a pas été trouvé");
    return;
  }
  // A folder of this run's own, made new in the user's own folder: nothing an earlier run or another user
  // left is read, and no other user can point it elsewhere.
  std::string modele = KELChemin::GetCheminTempUtilisateur() + "/ImportNotes-XXXXXX";
  if (::mkdtemp(modele.data()) == nullptr) {
    Signaler("Impossible de créer le répertoire temporaire des notes \"" + modele + "\"");
    return;
  }
  const std::string dossier = modele;
  struct TNettoyage {
    std::string Dossier;
    ~TNettoyage() {
      std::error_code e;
      fs::remove_all(Dossier, e);
    }
  } nettoyage{dossier};
  if (!KELZip::ExtraireArchive(archive, dossier, false)) return;
  TStringList fichiers;
  KELFichier::Chercher(dossier, "*", fichiers);

  NbNoteCpt = NbNoteCalcul = NbCategNote = 0;
  std::set<std::string> categoriesVues;
  TStringList insertionsCategories;
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  const auto date = [](const std::string& texte) {
    TDateTime d = 0;
    if (!Trim(texte).empty() && !TryStrToDate(Trim(texte), d))
      throw EConvertError(Format("'%s' n'est pas une date correcte", texte));
    return Sql().LaDate(d);
  };
  const auto memo = [](const std::string& texte) {
    return Sql().Texte(KELMemo::Formater(StringReplace(texte, "--CRLF--", "\r\n", rfReplaceAll)));
  };
  const auto booleen = [](const std::string& texte) { return Sql().Booleen(LireBooleen(texte)); };
  const auto entier = [](const std::string& texte) {
    return std::to_string(KELChaine::ConvertirEnEntier(Trim(texte), true));
  };

  // The notes' keys are plain integers (MariaDB gives no default): each row takes the next one, counted here
  // from the keys stored before the write block.
  const auto premierCode = [](const std::string& Table, const std::string& Champ) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(" + Champ + ") AS M FROM " + Table);
    return q->Eof() || q->FieldByName("M").IsNull() ? 1 : q->FieldByName("M").AsInteger() + 1;
  };
  int32_t codeNote = premierCode("NOTES_COMPTE", "NC_CODE"), codeCalcul = premierCode("NOTES_CAL_COMPTE", "NCC_CODE");

  Attente->SetValeurMax(static_cast<int>(fichiers.size()));
  Attente->SetPosition(0);
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
  for (const std::string& fichier : fichiers) {
    const bool notesCompte = fichier.size() >= 6 && fichier.compare(fichier.size() - 6, 6, "_1.txt") == 0;
    bool premiere = true;
    for (const std::string& ligne : KELFichier::DecouperLignes(KELFichier::LireFichier(fichier))) {
      std::vector<std::string> c;
      std::string reste = ligne;
      while (!reste.empty()) c.push_back(KELChaine::ExtraireEltSyntaxical(reste, std::string("£¤")));
      c.resize(notesCompte ? 11 : 14);
      const auto trouve = TableauCompteRenommer.find(CodeCompteOrigine(c[0]));
      std::string compte, erreur;
      if (trouve != TableauCompteRenommer.end())
        compte = trouve->second;
      else
        ConvertirCompte(c[0], erreur, compte);
      if (!erreur.empty() || compte.empty() || !comptes.FindKey({Variant(compte)})) continue;
      if (premiere && FSupprimerNotesCpt)
        KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("DELETE FROM ") + (notesCompte ? "NOTES_COMPTE" : "NOTES_CAL_COMPTE") +
                                               " WHERE CPT_CODE = " + Sql().Texte(compte));
      premiere = false;
      Attente->SetTexte(Format("Récupération des Notes du comptes \"%s\"", compte));
      std::string categorie;
      if (notesCompte) {
        categorie = Trim(c[8]);
        KELBdd::ExecuterSQL(
            "DB_D_COMPTA",
            "INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_COL, NC_DATE, NC_DATE_MODIF, NC_PER, NC_SUS, NC_REG, "
            "NC_CAT, NC_TYP, NC_EXE) VALUES (" +
                std::to_string(codeNote++) + ", " + Sql().Texte(compte) + ", " + memo(c[1]) + ", " + Sql().Texte(c[2]) + ", " + date(c[3]) + ", " + date(c[4]) +
                ", " + booleen(c[5]) + ", " + booleen(c[6]) + ", " + booleen(c[7]) + ", " + Sql().Texte(c[8]) + ", " +
                entier(c[9]) + ", " + entier(c[10]) + ")");
        ++NbNoteCpt;
      } else {
        categorie = Trim(c[11]);
        KELBdd::ExecuterSQL(
            "DB_D_COMPTA",
            "INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_ORI, NCC_TXT, NCC_FORMULE, NCC_COL, NCC_DATE, "
            "NCC_DATE_MODIF, NCC_DATE_REV, NCC_PER, NCC_SUS, NCC_REG, NCC_CAT, NCC_JS, NCC_EXE) VALUES (" +
                std::to_string(codeCalcul++) + ", " + Sql().Texte(compte) + ", " + Sql().Texte(c[1]) + ", " + memo(c[3]) + ", " + memo(c[4]) + ", " +
                Sql().Texte(c[5]) + ", " + date(c[6]) + ", " + date(c[7]) + ", " + date(c[2]) + ", " + booleen(c[8]) +
                ", " + booleen(c[9]) + ", " + booleen(c[10]) + ", " + Sql().Texte(c[11]) + ", " + booleen(c[13]) + ", " +
                entier(c[12]) + ")");
        ++NbNoteCalcul;
      }
      if (!categorie.empty() && categoriesVues.insert(categorie).second &&
          !KELBdd::ExisteValeur("DB_C_COMPTA", "CATEGORIE_NOTE", "CN_CODE", categorie))
        insertionsCategories.push_back("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES (" + Sql().Texte(categorie) +
                                       ", " + Sql().Texte("Catégorie " + categorie) + ")");
    }
    Attente->SetPosition(Attente->Position() + 1);
  }
  bloc.Terminer();
  if (!insertionsCategories.empty()) {
    Attente->SetTexte("Ajout des catégorie de notes manquante...");
    TBlocEcriture blocCategories = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseC_COMPTA(), false);
    for (const std::string& r : insertionsCategories) KELBdd::ExecuterSQL("DB_C_COMPTA", r);
    blocCategories.Terminer();
  }
  NbCategNote = static_cast<int32_t>(insertionsCategories.size());
}

void TImportationComptaVelta::ChargerListesReference() {
  CptCodeRev.clear();
  ListeBanques.clear();
  ListeInsertBanque.clear();
  FProchaineBanque = 0;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                  "SELECT BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN FROM BANQUE WHERE CAB_CODE = " +
                                      Sql().Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                                      Sql().Texte(CodeDossierEnCours()));
    for (q->First(); !q->Eof(); q->Next())
      ListeBanques.insert(outils_importation::CleBanqueDossier(
          q->FieldByName("BQE_ETAB").AsString(), q->FieldByName("BQE_GUICHET").AsString(),
          q->FieldByName("BQE_CPT").AsString(), q->FieldByName("BQE_IBAN").AsString()));
  }
  ListeRegroupements.clear();
  ListeInsertRegroupement.clear();
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT REG_CODE FROM REGROUPEMENT");
    for (q->First(); !q->Eof(); q->Next()) ListeRegroupements.insert(q->FieldByName("REG_CODE").AsString());
  }
  ListeUnite.clear();
  ListeInsertUnite.clear();
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT UN_CODE FROM UNITE");
    for (q->First(); !q->Eof(); q->Next()) ListeUnite.insert(q->FieldByName("UN_CODE").AsString());
  }
}

// ---- Journals ("7") ---------------------------------------------------------------------------------------

void TImportationComptaVelta::LireJournal(const std::string& Ligne) {
  const TStructureIN structure = COMPTA_ENREG_TYPE_7;
  std::string code;
  ExtraireChamp(Ligne, 1, structure, code, FConversionOEM, FConversionOEM);
  const std::string ancien = code;
  const bool complet = NormaliserCodeImport(code);
  // A code of which no character is allowed renames to nothing: no journal can take it.
  if (code.empty()) {
    Signaler(Format("Le code journal %s est invalide : aucun de ses caractères n'est permis, le journal n'est pas "
                    "repris.",
                    ancien));
    return;
  }
  if (!complet) Signaler(Format("Le code journal %s est invalide et à été renommé en %s", ancien, code));

  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  TIndexProvisoire index(journal, "PrimaryKey");
  try {
    if (journal.FindKey({Variant(code)})) {
      journal.Edit();
    } else {
      journal.Append();
      journal.FieldByName("JNL_CODE").SetAsString(code);
    }
    for (int i = 1; i < static_cast<int>(structure.size()); ++i) {
      const TChamp& champ = structure[i];
      if (champ.Dest.empty() || champ.Dest == "JNL_CODE") continue;
      std::string valeur;
      ExtraireChamp(Ligne, i, structure, valeur, FConversionOEM, FConversionOEM);
      const std::string_view nom = champ.Src;
      if (nom == "INJ_DDS" && !valeur.empty()) {
        journal.FieldByName("JNL_DER_ANNEE").SetAsInteger(KELChaine::ConvertirEnEntier(valeur.substr(0, 4), true));
        valeur = valeur.size() > 4 ? valeur.substr(valeur.size() - 2) : std::string();
      }
      if (valeur.empty()) {
        if (nom == "INJ_TTVA") valeur = "0";
        else if (nom == "INJ_CIE") valeur = "N";
        else if (nom == "INJ_NAT") valeur = "4";
        else if (nom == "INJ_TYS") valeur = "P";
        else continue;
      }
      TField& colonne = journal.FieldByName(std::string(champ.Dest));
      if (nom == "INJ_TTVA")
        colonne.SetAsFloat(KELChaine::ConvertirEnEntier(valeur, true) / 100.0);
      else if (colonne.DataType() == ftSmallint || colonne.DataType() == ftInteger)
        colonne.SetAsInteger(KELChaine::ConvertirEnEntier(valeur, true));
      else
        colonne.SetAsString(valeur);
    }
    KELBdd::ValiderEnreg(journal);
  } catch (...) {
    journal.Cancel();
    throw;
  }
}

// ---- Analytic sections and distribution keys ("A") ----------------------------------------------------------

void TImportationComptaVelta::LireAnalytique(const std::string& Ligne) {
  const auto champ = [&](const char* nom) {
    std::string v;
    LireChamp(Ligne, nom, "COMPTA_ENREG_TYPE_A", false, v);
    return Trim(v);
  };
  const std::string type = champ("A_STYP");
  if (type == "S") {
    TKELTable& sections = *DataModuleBDDCompta().TableSECTION_ANA();
    // The module keeps it closed while the dossier has no analytic levels; the file brings sections anyway.
    if (!sections.Active()) sections.Open();
    TIndexProvisoire index(sections, "N1_N2_N3");
    const std::string n1 = champ("A_N1"), n2 = champ("A_N2"), n3 = champ("A_N3");
    try {
      if (sections.FindKey({Variant(n1), Variant(n2), Variant(n3)}))
        sections.Edit();
      else
        sections.Append();
      sections.FieldByName("SEC_LIB").SetAsString(champ("A_LIB"));
      sections.FieldByName("SEC_N1").SetAsString(n1);
      sections.FieldByName("SEC_N2").SetAsString(n2);
      sections.FieldByName("SEC_N3").SetAsString(n3);
      KELBdd::ValiderEnreg(sections);
    } catch (...) {
      sections.Cancel();
      throw;
    }
  } else if (type == "C") {
    const std::string code = champ("A_CODE");
    const std::string automatique = UpperCase(champ("A_AUTO"));
    int32_t valeurAuto = 0;
    if (automatique == "O")
      valeurAuto = 1;
    else if (automatique != "N")
      valeurAuto = KELChaine::ConvertirEnEntier(automatique, false);
    if (ClesRepartitionVues.insert(code).second) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_REPARTITION WHERE CR_CODE = " + Sql().Texte(code));
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM CLE_REPARTITION WHERE CR_CODE = " + Sql().Texte(code));
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (%s, %s, %d)",
                                                Sql().Texte(code), Sql().Texte(champ("A_LIB")), valeurAuto));
    } else {
      // The key is already stored by this run: inserting it again would break its primary key and end the
      // whole import, so its row takes the later label and flag.
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CLE_REPARTITION SET CR_LIB = %s, CR_AUTO = %d WHERE CR_CODE = %s",
                                                Sql().Texte(champ("A_LIB")), valeurAuto, Sql().Texte(code)));
    }
    CleRepartitionCourante = code;
    CompteurLigneCle = -1;
  } else if (type == "L") {
    int64_t taux = 0;
    if (!TryStrToInt64(champ("A_TAUX"), taux)) taux = 0;
    const std::string code = champ("A_CODE");
    if (code != CleRepartitionCourante) {
      CleRepartitionCourante = code;
      CompteurLigneCle = -1;
    }
    ++CompteurLigneCle;
    const double repartition = std::round(static_cast<double>(taux) / 100.0 * 1000.0) / 1000.0;
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES (%s, %d, "
               "%s, %s, %s, %s)",
               Sql().Texte(code), CompteurLigneCle, Sql().Texte(champ("A_N1")), Sql().Texte(champ("A_N2")),
               Sql().Texte(champ("A_N3")), KELValSQL::Double(repartition)));
  }
}

void TImportationComptaVelta::CorrigerClesAutomatiques() {
  TStringList cles;
  {
    auto q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT CR.CR_CODE, SUM(LR.LR_REPARTITION) AS SOMME FROM CLE_REPARTITION CR LEFT JOIN LIGNE_REPARTITION LR ON "
        "(CR.CR_CODE = LR.CR_CODE) WHERE (CR.CR_AUTO = TRUE) GROUP BY CR.CR_CODE");
    for (q->First(); !q->Eof(); q->Next())
      if (std::fabs(q->FieldByName("SOMME").AsFloat() - 100.0) > 1e-9) cles.push_back(q->FieldByName("CR_CODE").AsString());
  }
  if (cles.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), false);
  for (const std::string& c : cles)
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE CLE_REPARTITION SET CR_AUTO = FALSE WHERE CR_CODE = " + Sql().Texte(c));
  bloc.Terminer();
}

}  // namespace kel
