// The free-text annexes of the tax package: a rich-text file of the dossier whose non-blank lines are sent as
// FTX zones, their bracketed references to computed values or dossier items replaced, then the annex state's
// own zones.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/FormIntErreurs.h"

namespace kel {

using namespace tdfc;

namespace {

// The plain lines of a rich-text file: its paragraphs, a line break inside one starting a new line.
TStringList LignesTexteRiche(const std::string& Fichier) {
  std::ifstream f(Fichier, std::ios::binary);
  if (!f) throw EGestion(Format("Lecture du fichier \"%s\" impossible !", Fichier));
  const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string texte = LireDocumentRTF(contenu).TexteVisible();
  texte = Remplacer(texte, "\xE2\x80\xA8", "\n");
  TStringList lignes;
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return lignes;
}

}  // namespace

std::string TGenerationTDFC::FichierAnnexeLibre(const std::string& CodeAnnexe) const {
  const bool sansSuffixe = Commence(CodeAnnexe, "BIC_RMC_") || Commence(CodeAnnexe, "AGB_RMC");
  const std::string nom = CodeAnnexe + (sansSuffixe ? "" : "-1") + ".Cmt";
  for (const std::string& dossier :
       {RepDossierCompta(), DataModuleBDDPlaq().RepertoirePlaquettePerso(),
        (std::filesystem::path(RepertoireEtats) / std::to_string(Millesime)).string(), RepertoireEtats}) {
    if (dossier.empty()) continue;
    const std::filesystem::path chemin = std::filesystem::path(dossier) / nom;
    std::error_code e;
    if (std::filesystem::is_regular_file(chemin, e)) return chemin.string();
  }
  return std::string();
}

void TGenerationTDFC::GenererAnnexeLibre(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie,
                                         const std::string& CodeAnnexe, int32_t& IndiceAnnexe) {
  Sortie.clear();
  const std::string fichier = FichierAnnexeLibre(CodeAnnexe);
  if (fichier.empty()) return;
  const bool oga = CodeAnnexe == "OG04";
  const std::string formulaire = oga ? "OG04" : "ANNEXLIB01";
  const std::string zone = oga ? "AA" : "AD";

  ViderListeEtatTransmis();
  TRensEtat etat;
  etat.CodeEtat = CodeAnnexe;
  etat.Vre = CodeAnnexe + "-1.VRE";
  etat.LibelleEtat = "Annexe libre";
  etat.TDFC = formulaire;
  etat.TypeRepForm = 'F';
  ListeEtatTransmis.emplace_back(CodeAnnexe, etat);

  CalculerRegroupementsTexte(LignesTexteRiche(fichier));
  TStringList lignes = LignesTexteRiche(fichier);
  int32_t numero = 0;
  for (std::string& ligne : lignes) {
    ligne = Remplacer(Remplacer(ligne, "\t", " "), "\xC2\xA0", " ");
    if (Trim(ligne).empty()) continue;
    ++numero;
    ++NbSegments;
    ++NbZones;
    Sortie += SegmentSEQ(NbZones);
    ++NbSegments;
    Sortie += SegmentIND(Millesime, IndiceAnnexe, numero, "", formulaire, zone, "FTX");
    ++NbSegments;
    Sortie += SegmentFTX("", RemplacerReferencesTexte(ligne));
  }
  std::string contenu;
  const int32_t zonesAvant = NbZones;
  GenererContenuEtats(NbZones, NbSegments, contenu, numero == 0, std::to_string(IndiceAnnexe));
  Sortie += contenu;
  if (numero == 0 && NbZones == zonesAvant) --IndiceAnnexe;
}

void TGenerationTDFC::CalculerRegroupementsTexte(const TStringList& Lignes) {
  if (!GenerationES) CreerGenerationES(false);
  TStringList& regroupements = GenerationES->FListeRegroup;
  regroupements.clear();
  for (std::string ligne : Lignes) {
    if (Trim(ligne).empty()) continue;
    size_t debut = 0;
    while (true) {
      const size_t ouvre = ligne.find('[', debut);
      if (ouvre == std::string::npos) break;
      const size_t ferme = ligne.find(']', ouvre);
      // A "[" left open ends the scan of the line.
      if (ferme == std::string::npos) break;
      const std::string reference = ligne.substr(ouvre + 1, ferme - ouvre - 1);
      const size_t diese = reference.find('#');
      if (diese != std::string::npos && diese + 1 < reference.size() && reference[diese + 1] == 'R') {
        const size_t pv = reference.find(';');
        const std::string code = pv != std::string::npos && pv < diese ? reference.substr(pv + 1, diese - pv - 1)
                                                                       : reference.substr(0, diese);
        if (std::find(regroupements.begin(), regroupements.end(), code) == regroupements.end())
          regroupements.push_back(code);
      }
      const std::string entiere = ligne.substr(ouvre, ferme - ouvre + 1);
      ligne = ligne.substr(0, ouvre) + Remplacer(ligne.substr(ouvre), entiere, "");
      debut = ouvre;
    }
  }
  GenerationES->Executer();
  ErreursCalcul.clear();
  if (GenerationES->Annuler()) return;
  ErreursCalcul = GenerationES->FListeErreurs;
  if (ErreursCalcul.empty()) return;
  // The user sees what could not be computed; the annex goes on with the values that were.
  TFormIntErreurs erreurs;
  erreurs.BoutonContinuer = false;
  for (const std::string& e : ErreursCalcul) erreurs.Liste().Ajouter(e);
  erreurs.AfficherModal();
}

std::string TGenerationTDFC::RemplacerReferencesTexte(const std::string& Ligne) {
  // The line read once from left to right: a value put in is never read again, so that a value holding a
  // reference, or a reference worth itself, cannot make the scan run on.
  std::map<std::string, std::string> valeurs;
  std::string resultat;
  size_t debut = 0;
  while (debut < Ligne.size()) {
    const size_t ouvre = Ligne.find('[', debut);
    const size_t ferme = ouvre == std::string::npos ? std::string::npos : Ligne.find(']', ouvre);
    // A "[" left open stays as written.
    if (ferme == std::string::npos) break;
    const std::string reference = Ligne.substr(ouvre, ferme - ouvre + 1);
    auto v = valeurs.find(reference);
    if (v == valeurs.end()) v = valeurs.emplace(reference, ValeurReferenceTexte(reference)).first;
    resultat += Ligne.substr(debut, ouvre - debut) + v->second;
    debut = ferme + 1;
  }
  if (debut < Ligne.size()) resultat += Ligne.substr(debut);
  return resultat;
}

std::string TGenerationTDFC::ValeurReferenceTexte(const std::string& Reference) {
  std::string nom = Remplacer(Remplacer(Reference, "[", ""), "]", "");
  std::string suffixe;
  const size_t diese = nom.find('#');
  if (diese != std::string::npos) {
    suffixe = nom.substr(diese + 1);
    nom.resize(diese);
  }
  const bool enDate = suffixe.size() >= 2 && (suffixe[1] == 'C' || suffixe[1] == 'L');
  auto date = [](const std::string& Serie) {
    int64_t n = 0;
    return TryStrToInt64(Trim(Serie), n) ? DateToStr(static_cast<TDateTime>(n)) : Serie;
  };
  if (!Commence(suffixe, "R")) {
    const std::string valeur = ValeurChampDossier(nom, false, true);
    // A name the dossier does not know stays as written, like an unknown key (not the internal marker).
    if (valeur == Cc) return Reference;
    return enDate ? date(valeur) : valeur;
  }
  std::string colonne, cle = nom;
  const size_t pv = nom.find(';');
  if (pv != std::string::npos) {
    colonne = nom.substr(0, pv);
    cle = nom.substr(pv + 1);
  }
  // Only the value columns reach SQL; any other name is no reference.
  if (!colonne.empty() && !EstColonneValeur(colonne)) return Reference;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), Format("SELECT * FROM TMP_EDI_TDFC WHERE REG_CODE = %s", Litteraux().Texte(cle)));
  if (q->Eof()) return Reference;
  if (colonne.empty()) colonne = Trim(q->FieldByName("TEXTE").AsString()).empty() ? "N" : "TEXTE";
  const TField& champ = q->FieldByName(colonne);
  if (enDate) return DateToStr(champ.AsDateTime());
  return champ.AsString();
}

}  // namespace kel
