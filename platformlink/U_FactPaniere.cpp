#include "platformlink/U_FactPaniere.h"

#include <filesystem>
#include <fstream>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"

namespace kel {

namespace fs = std::filesystem;

std::string RepertoireROXA() { return KELChemin::GetCheminTemp() + "/PRAXOVA/ROXA"; }

bool FichierResultatROXAExiste() {
  std::error_code ec;
  return fs::is_regular_file(RepertoireROXA() + "/ROXA.MIR", ec);
}

std::string ExtraireFacturX(const std::string& CheminPDF, const std::string& Repertoire) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(CheminPDF.c_str());
    QPDFEmbeddedFileDocumentHelper pieces(pdf);
    for (const auto& [nom, fichier] : pieces.getEmbeddedFiles()) {
      if (nom != "factur-x.xml" && fichier->getFilename() != "factur-x.xml") continue;
      const std::shared_ptr<Buffer> donnees = fichier->getEmbeddedFileStream().getStreamData(qpdf_dl_all);
      const std::string chemin = Repertoire + "/factur-x.xml";
      std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(donnees->getBuffer()), static_cast<std::streamsize>(donnees->getSize()));
      f.close();
      std::error_code ec;
      return f && fs::is_regular_file(chemin, ec) ? chemin : std::string();
    }
  } catch (const std::exception&) {
  }
  return std::string();
}

TFactPaniere::TFactPaniere() {
  FLiaisonRoxa = CreerDialogueQuibClient<TLiaisonROXA>(true);
  FModeKELFact = FLiaisonRoxa != nullptr;
  if (FModeKELFact) EnvoyerDonneesMetiers();
  Initialisation();
  FFacturX = false;
  FModeSW = false;
}

TFactPaniere::~TFactPaniere() {
  std::error_code ec;
  if (!FCheminPDF.empty()) fs::remove(FCheminPDF, ec);
  fs::remove(KELChemin::GetCheminTempUtilisateur() + "/factur-x.xml", ec);
}

void TFactPaniere::Initialisation() {
  TElementFacture::Initialisation();
  FCheminPDF.clear();
  FTypeDoc = 1;
  FFamille = 1;
  FModeKELFact = FLiaisonRoxa != nullptr;
}

bool TFactPaniere::LADDocument() { return FichierResultatROXAExiste() || FFacturX; }

void TFactPaniere::EnvoyerDonneesMetiers() {
  FTypeTiers.clear();
  FModeChargement = false;
  ChargerMots();
  ChargerTaux();
  FNumPageEnCours = 1;
}

void TFactPaniere::ChargerMots() {
  if (!FModeKELFact) return;
  // Commons made from the delivered structure have no keyword table: the module then has no firm keywords.
  if (!KELBdd::ExisteTable("DB_C_COMPTA", "ROXA")) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM ROXA");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string type = q->FieldByName("RO_TYPE").AsString();
    const std::string mot = q->FieldByName("RO_VALEUR").AsString();
    if (type == "AVOIR") FLiaisonRoxa->AjouterRecoAvoir(mot);
    else if (type == "DATE") FLiaisonRoxa->AjouterRecoDate(mot);
    else if (type == "PIECE") FLiaisonRoxa->AjouterRecoPiece(mot);
    else if (type == "HT") FLiaisonRoxa->AjouterRecoHT(mot);
    else if (type == "TTC") FLiaisonRoxa->AjouterRecoTTC(mot);
    else if (type == "TVA") FLiaisonRoxa->AjouterRecoTVA(mot);
    else if (type == "SEPFACT") FLiaisonRoxa->AjouterSeparateurFact(mot);
  }
}

void TFactPaniere::ChargerTaux() {
  if (!FModeKELFact) return;
  // Rates in hundredths of a percent.
  for (int64_t taux : {550, 1000, 2000, 210, 700, 0}) {
    FLiaisonRoxa->AjouterTauxTVA(std::to_string(taux));
    FTauxEnvoyes.insert(taux);
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_DATE_VALIDITE, TVA_TAUX FROM TVA");
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT TVA_DATE_VALIDITE, TVA_TAUX FROM TVA") <= 1) return;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string valeur = q->FieldByName("TVA_TAUX").AsString();
    if (valeur.empty()) continue;
    try {
      std::string texte = StringReplace(KELFormater::Chaine(valeur, ktcMonnetaire), std::string(1, FormatSettings().DecimalSeparator), "",
                                        rfReplaceAll);
      while (texte.size() < 4) texte = "0" + texte;
      int64_t taux = 0;
      if (TryStrToInt64(texte, taux) && FTauxEnvoyes.insert(taux).second) FLiaisonRoxa->AjouterTauxTVA(texte);
    } catch (const std::exception&) {
      KELLog::Ecrire("TFactPaniere.ChargerTaux",
                     "Erreur lors de l'envoi du taux tva à la DLL ROXA dans la fonction ChargerTaux()");
    }
  }
}

void TFactPaniere::LireFichierINFO() {
  std::ifstream f(RepertoireROXA() + "/INFO.INI", std::ios::binary);
  std::string ligne;
  std::string typeDoc;
  while (std::getline(f, ligne)) {
    ligne = pagescode::DepuisANSI(ligne);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const size_t egal = ligne.find('=');
    if (egal == std::string::npos) continue;
    const std::string nom = UpperCase(ligne.substr(0, egal));
    const std::string valeur = ligne.substr(egal + 1);
    if (nom == "COMMENTAIRE") FCommentaireDoc = Trim(valeur);
    else if (nom == "NOM FICHIER") FNomDoc = valeur;
    else if (nom == "TYPE_DOC") typeDoc = Trim(valeur);
  }
  FTypeDoc = typeDoc == "HA" ? 1 : 2;
}

void TFactPaniere::CreerFichierMOTS() {
  if (!FModeKELFact) return;
  KELLog::Ecrire("TFactPaniere.CreerFichierMOTS", "Début création MOTS.INI");
  try {
    std::string t = "[MOTS]\r\n1=DATE\r\n2=TTC\r\n3=COMPTE\r\n4=NOFACT\r\n";
    const int n = FNbHorsTaxe;
    for (int i = 1; i <= n; ++i) t += Format("%d=HT%d\r\n", 4 + i, i);
    for (int i = 1; i <= n; ++i) t += Format("%d=TVA%d\r\n", 4 + n + i, i);
    auto section = [&t](const std::string& nom, const std::string& valeur, int32_t l, int32_t h, int32_t r, int32_t b,
                        int32_t p) {
      t += "[" + nom + "]\r\nValeur=" + valeur + Format("\r\nxDeb=%d\r\nyDeb=%d\r\nxFin=%d\r\nyFin=%d\r\nPage=%d\r\n", l, h, r, b, p);
    };
    auto position = [&section](const std::string& nom, const TKELPosition& x) {
      section(nom, x.Text, x.Left, x.Top, x.Right, x.Bottom, x.Page);
    };
    auto montant = [&section](const std::string& nom, const TKELPositionMontant& x) {
      section(nom, CurrToStr(x.Montant), x.Left, x.Top, x.Right, x.Bottom, x.Page);
    };
    position("DATE", FDate);
    montant("TTC", FMontantTTC);
    position("COMPTE", FNomCompte);
    position("NOFACT", FPiece);
    for (int i = 1; i <= n && i <= 4; ++i) montant("HT" + std::to_string(i), FMontantHT[i - 1]);
    for (int i = 1; i <= n && i <= 4; ++i) montant("TVA" + std::to_string(i), FMontantTVA[i - 1]);
    fs::create_directories(RepertoireROXA());
    std::ofstream f(RepertoireROXA() + "/MOTS.INI", std::ios::binary | std::ios::trunc);
    const std::string ansi = pagescode::VersANSI(t);
    f.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
    if (!f) throw EInOutError("Impossible d'écrire MOTS.INI");
  } catch (const std::exception& e) {
    KELLog::Ecrire("TFactPaniere.CreerFichierMOTS",
                   Format("Erreur lors de la création MOTS.INI, message : %s", std::string(e.what())));
  }
  KELLog::Ecrire("TFactPaniere.CreerFichierMOTS", "Fin création MOTS.INI");
}

std::string TFactPaniere::RecupererFacturX() { return ExtraireFacturX(FCheminPDF, KELChemin::GetCheminTempUtilisateur()); }

}  // namespace kel
