// The spreadsheet link of the corporate-tax assistant (see LiaisonClasseurExcel.h).
#include "yearend/corporatetax/results/LiaisonClasseurExcel.h"

#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KELChaine.h"
#include "reports/ApplicationExcel.h"
#include "reports/LiaisonExcel.h"

namespace kel {

using dal::Joindre;

std::string CheminClasseurRecent(const std::string& Texte) {
  if (Texte.rfind("\\", 0) == 0 && Texte.rfind("\\\\", 0) != 0) return "c:" + Texte;
  return Texte;
}

bool CibleCopieClasseur(const std::string& Fichier, const std::string& RepertoireDossier, const std::string& NouveauNom,
                        std::string& Cible) {
  const size_t sep = Fichier.find_last_of("/\\");
  const std::string dossier = sep == std::string::npos ? std::string() : Fichier.substr(0, sep);
  const std::string nom = sep == std::string::npos ? Fichier : Fichier.substr(sep + 1);
  std::string repertoire = RepertoireDossier;
  while (!repertoire.empty() && (repertoire.back() == '/' || repertoire.back() == '\\')) repertoire.pop_back();
  if (dossier == repertoire) return false;
  const size_t point = nom.find_last_of('.');
  const std::string extension = point == std::string::npos ? std::string() : nom.substr(point);
  const std::string nouveau = Trim(NouveauNom);
  const char separateur = repertoire.find('\\') != std::string::npos && repertoire.find('/') == std::string::npos ? '\\' : '/';
  Cible = repertoire + separateur + (nouveau.empty() ? nom : nouveau + extension);
  return true;
}

std::string MessageClasseurIntrouvable(const std::string& Fichier) { return "Fichier introuvable !\r\n\"" + Fichier + "\"."; }

std::vector<Variant> ArgumentsOuvrirLiaisonExcel(const TLiaisonClasseurExcel& L) {
  std::string uuid, cnx, serveur, base;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    uuid = KELParametre::Lire("/UUID=");
    cnx = KELParametre::Lire("/CNX=");
  }
  if (!L.ModePaie && CommunsSurSQL()) {
    serveur = ParametrageCommun().QuibClientSQLServeur;
    base = ParametrageCommun().QuibClientSQLBase;
  }
  return {CodeCabinetEnCours(), CodeDossierEnCours(), CodeCollaborateur(), MotDePasseCollaborateur(), L.BaseTemp,
          static_cast<int64_t>(L.ModePaie ? L.AnneePaie : 0), uuid, cnx, serveur, base, KELParametre::Lire("/CONFIG:"),
          L.ModePaie};
}

void LancerLiaisonClasseurExcel(IApplicationExcel& Excel, const TLiaisonClasseurExcel& L) {
  Excel.SetCaption(L.ModePaie ? "Liaison Paylora" : "Liaison Ledgora");
  const std::string& programmes = ParametrageCommun().RepProgramme;
  Excel.ActiverMacroCompl(Joindre(programmes, NomMacroComplementaireExcel()), Joindre(programmes, "kelliaisonexcel.exe"));
  Excel.Afficher();
  if (L.Classeur.empty())
    Excel.AjouterClasseur();
  else
    Excel.OuvrirClasseur(L.Classeur);
  Excel.Afficher();
  Excel.Run("Ouvrir", ArgumentsOuvrirLiaisonExcel(L));
  if (L.AvecCompta) {
    TStringList regroupements;
    std::string reponse = KELVariant::ConvertirEnChaine(Excel.Run("RechercheRegroupement", {}));
    for (size_t p = reponse.find(';'); p != std::string::npos; p = reponse.find(';')) {
      if (p > 0) regroupements.push_back(reponse.substr(0, p));
      reponse.erase(0, p + 1);
    }
    if (!reponse.empty()) regroupements.push_back(reponse);
    if (!regroupements.empty()) {
      TGenerationES es;
      es.FNomTable = "TMP_REGROUP";
      TPeriodes periodes{};
      RemplirPeriodesExercices(periodes);
      es.SetPeriodes(periodes);
      es.FListeRegroup = regroupements;
      KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
      es.Executer();
    }
  }
  Excel.Run("AiguillerBaseTemp", {L.BaseTemp});
  Excel.Run("CalcFull", {});
  try {
    Excel.Run("Auto_Open", {});
  } catch (const std::exception&) {
    // The workbook may have no such macro.
  }
}

}  // namespace kel
