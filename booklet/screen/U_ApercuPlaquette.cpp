// What the booklet preview asks the generation screen (see U_ApercuPlaquette.h).
#include "booklet/screen/U_ApercuPlaquette.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "reports/U_ChargerVRE.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

std::string Dossier(const std::string& Chemin) { return fs::path(Chemin).parent_path().string(); }

// An empty Rep is refused first, because joined to Fichier it would give a relative path looked up
// from the current directory.
bool Present(const std::string& Rep, const std::string& Fichier) {
  return !Rep.empty() && KELFichier::Existe(KELFichier::TrouverSansCasse((fs::path(Rep) / Fichier).string()));
}

}  // namespace

// Compares the text of the paths only, without going to the disk: "/Base/x/../Dos/" and
// "/base/dos" come out the same after normalising, lowering the case and cutting the closing
// separator. Two empty paths do not match, so an unset folder is never taken for a document's
// folder.
bool MemeRepertoire(const std::string& A, const std::string& B) {
  const auto forme = [](const std::string& R) {
    std::string s = LowerCase(fs::path(R).lexically_normal().string());
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
  };
  return !A.empty() && !B.empty() && forme(A) == forme(B);
}

std::string RepertoireCommentaire(const std::string& Rep, const std::string& Fichier, const std::string& Source) {
  if (!Rep.empty() || Fichier.empty()) return Rep;
  for (const std::string& r : {RepDossierCompta(), DataModuleBDDPlaq().RepertoirePlaquettePerso()})
    if (Present(r, Fichier)) return r;
  return Dossier(Source);
}

bool DocumentPersonnaliseDossier(const std::string& Source) {
  if (!EstFichierExcel(Source) && !EstFichierWord(Source)) return false;
  if (!MemeRepertoire(Dossier(Source), RepDossierCompta())) return false;
  const std::string nom = fs::path(Source).filename().string();
  return Present(ParametrageCommun().RepEtat, nom) || Present(DataModuleBDDPlaq().RepertoirePlaquettePerso(), nom);
}

std::string ReprendreDocumentOrigine(const std::string& Source, const std::string& Millesime) {
  // Has to come before RetrouverDocumentOrigine, since that call removes the dossier's copy: a
  // document kept elsewhere ends in the exception and stays as it is.
  if (!MemeRepertoire(Dossier(Source), RepDossierCompta()))
    throw EGestion(Format("Fichier \"%s\" non présent dans le répertoire du dossier !", Source));
  return RetrouverDocumentOrigine(Source, Millesime, "");
}

std::string ReprendreCommentaireOrigine(const std::string& Rep, const std::string& Fichier, const std::string& Source) {
  return Dossier(RetrouverDocumentOrigine((fs::path(Rep) / Fichier).string(), "", Dossier(Source)));
}

// With PremierPagine 2 and Numero 3, i is 1 and Code becomes EtaCodeSel[1]. A position outside the
// selected states returns false with Code untouched, while a valid one sets Code even when the
// controls list does not hold it.
bool EtatAvecControleApercu(const TStringList& EtatsAvecControle, const TStringList& EtaCodeSel, int32_t Numero,
                            int32_t PremierPagine, std::string& Code) {
  const int64_t i = static_cast<int64_t>(Numero) - PremierPagine;
  if (i < 0 || i >= static_cast<int64_t>(EtaCodeSel.size())) return false;
  Code = EtaCodeSel[static_cast<size_t>(i)];
  return std::find(EtatsAvecControle.begin(), EtatsAvecControle.end(), Code) != EtatsAvecControle.end();
}

std::string NomEditeurPlaquette() {
  const std::string nom = Trim(KELRegistre::Lire(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "NomEditeur"));
  return nom.empty() ? std::string("Praxova") : nom;
}

std::string MacroOuvrirClasseurPlaquette(const std::string& Cabinet, const std::string& Dossier,
                                         const std::string& Collaborateur, const std::string& BaseTemp) {
  return "Ouvrir;" + ChaineOuGuillemetsVides(Cabinet) + ";" + ChaineOuGuillemetsVides(Dossier) + ";" +
         ChaineOuGuillemetsVides(Collaborateur) + ";" + ChaineOuGuillemetsVides("") + ";" + BaseTemp;
}

int32_t IndiceEtat(const std::string& EtaCode) {
  TKELTable* t = TrouverTableEtatVerifiee(EtaCode, true);
  int32_t indice = 0;
  if (t == nullptr || !TryStrToInt(Trim(t->FieldByName("ETA_INDICE").AsString()), indice)) return 0;
  return indice;
}

namespace {

// The table is recognised by its address, not its contents: one other than the table TableEtatVR
// returns is taken as the personal base's. Etat must therefore be the object the lookup functions
// hand out, not a copy.
TKELDataBase& BaseEtat(const TKELTable& Etat) {
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  return &Etat == p.TableEtatVR() ? p.DatabaseC_PLAQVR() : p.DatabaseC_PLAQPERS();
}

}  // namespace

bool EtatDetail(const std::string& EtaCode) {
  TKELTable* t = TrouverTableEtatVerifiee(EtaCode, true);
  return t != nullptr && !t->FieldByName("ETA_DETAIL").IsNull() && t->FieldByName("ETA_DETAIL").AsBoolean();
}

// ETA_DETAIL is not read here: an ordinary state without a level-0 grouping also returns true, so
// EtatDetail has to be asked as well. A state found in no base returns false.
bool EtatDetailSaisi(const std::string& EtaCode, bool Npc) {
  TKELTable* t = TrouverTableEtatVerifiee(EtaCode, true);
  if (t == nullptr) return false;
  TKELDataBase& base = BaseEtat(*t);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      base, "SELECT COUNT(*) AS NB FROM " + TableRegroupementsEtat(base, EtaCode, Npc) +
                " WHERE ETA_CODE = " + KELValSQLJet::Instance().Texte(EtaCode) + " AND ER_NIVEAU = 0");
  return q->FieldByName("NB").AsInteger() == 0;
}

std::string FichierEtatDetailSaisi(const std::string& EtaCode, int32_t Millesime) {
  TKELTable& t = TrouverTableEtatOuErreur(EtaCode);
  const bool mil = !t.FieldByName("ETA_MIL").IsNull() && t.FieldByName("ETA_MIL").AsBoolean();
  return CheminFichierDetail(t.FieldByName("ETA_VRE").AsString(), mil, Millesime, IndiceRepetition(EtaCode));
}

void CalculerEtatDetail(TGenerationED& ED, const std::string& EtaCode, bool Npc, uint8_t Langue) {
  TKELTable& t = TrouverTableEtatOuErreur(EtaCode);
  // Langue and FNbAnnees are set after this preparation, so it cannot replace them, and before
  // CreationTable and Executer run on the prepared object. A null ETA_AN is passed on as 0 years.
  PreparerGenerationEtatDetail(ED, EtaCode, Npc, &BaseEtat(t));
  ED.Langue = Langue;
  ED.FNbAnnees = t.FieldByName("ETA_AN").IsNull() ? 0 : t.FieldByName("ETA_AN").AsInteger();
  ED.CreationTable();
  ED.Executer();
}

// courant holds the pages counted so far. Four printed documents with Page -1, -1, 10, -1 and 3,
// 2, 4, 1 pages get PagesAvant 0, 3, 9 and 13: the third jumps to 10 - 1, and the fourth follows
// its 4 pages.
std::vector<TPaginationDocument> CalculerPagination(const std::vector<TPageSelection>& Documents, bool SeulsImprimes) {
  std::vector<TPaginationDocument> r;
  int32_t courant = 0;
  for (const TPageSelection& d : Documents) {
    TPaginationDocument p;
    if (SeulsImprimes && !d.Imprime) {
      // An entry is added all the same, so that position i of the result stays document i of the
      // input; courant does not move.
      r.push_back(p);
      continue;
    }
    if (d.Page == 0) {
      p.PagesAvant = -10000;
      courant = 0;
    } else if (d.Page > 0) {
      p.PagesAvant = d.Page - 1;
      courant = d.Page - 1;
    } else {
      p.PagesAvant = courant;
    }
    // Only -1 takes the real count; 0 is a valid length, which AppliquerTamponApercu writes for a
    // document taken out of the print.
    p.Pages = d.NbPages == -1 ? d.PagesReelles : d.NbPages;
    courant += p.Pages;
    r.push_back(p);
  }
  return r;
}

TLigneApercuPlaquette LigneSelectionApercu(int32_t Ordre) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_TEMP", "SELECT TES_PAGE, TES_NB_PAGES, TES_SELECT, TES_SOMMAIRE, TAM_CODE FROM TMP_ETATS_SEL WHERE TES_ORDRE = " +
                     std::to_string(Ordre) + " ORDER BY TES_CODE");
  if (q->Eof()) throw EGestion(Format("Etat d'ordre n°%d non trouvé !", Ordre));
  // A null page or page count becomes -1, which CalculerPagination reads as continuing the
  // numbering and taking the real count; a null tick becomes false.
  const auto entier = [&](const char* Champ) { return q->FieldByName(Champ).IsNull() ? -1 : q->FieldByName(Champ).AsInteger(); };
  const auto coche = [&](const char* Champ) { return !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean(); };
  TLigneApercuPlaquette l;
  l.Page = entier("TES_PAGE");
  l.NbPages = entier("TES_NB_PAGES");
  l.Imprime = coche("TES_SELECT");
  l.Sommaire = coche("TES_SOMMAIRE");
  l.Tampon = Trim(q->FieldByName("TAM_CODE").AsString());
  return l;
}

// The first order without a row raises the error, so no partial list is returned. PagesReelles
// stays 0: the caller must fill it for rows whose NbPages is -1 before calling CalculerPagination,
// or they would count no page.
std::vector<TPageSelection> PagesSelection(const std::vector<int32_t>& Ordres) {
  std::vector<TPageSelection> r;
  for (const int32_t o : Ordres) {
    const TLigneApercuPlaquette l = LigneSelectionApercu(o);
    TPageSelection p;
    p.Page = l.Page;
    p.NbPages = l.NbPages;
    p.Imprime = l.Imprime;
    r.push_back(p);
  }
  return r;
}

std::string PreparerModifCommentaire(std::string& Rep, const std::string& Fichier, const std::string& Millesime,
                                     bool& Copie) {
  Copie = false;
  const std::string dossier = RepDossierCompta();
  if (MemeRepertoire(Rep, dossier)) return std::string();
  const std::string etats = ParametrageCommun().RepEtat;
  bool livre = false;
  for (const std::string& r : {(fs::path(etats) / "Sommaire").string(), etats, DataModuleBDDPlaq().RepertoirePlaquettePerso(),
                               (fs::path(etats) / Millesime).string()})
    livre = livre || MemeRepertoire(Rep, r);
  if (!livre) return Format("Modification du document \"%s\".", (fs::path(Rep) / Fichier).string());
  const std::string source = KELFichier::TrouverSansCasse((fs::path(Rep) / Fichier).string());
  const std::string copie = (fs::path(dossier) / Fichier).string();
  // When the dossier already has a file of that name, Copie stays false. The caller needs this to
  // know that the file must not be removed if the edit is abandoned.
  if (!Present(dossier, Fichier)) {
    std::error_code ec;
    fs::copy_file(source, copie, fs::copy_options::skip_existing, ec);
    if (ec) throw EGestion(Format("Impossible de copier le document \"%s\" dans le répertoire du dossier !", source));
    Copie = true;
  }
  // Changed only once the copy exists: if copying fails, the exception leaves Rep on the delivered
  // folder.
  Rep = dossier;
  return "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours.";
}

// Document, Copie and Date as left here are to be handed to TerminerInteractionDocument after the
// typing. Both early returns leave Date at its zero value, which makes that function return false
// without touching the file.
std::string PreparerInteractionDocument(std::string& Document, bool& Copie, fs::file_time_type& Date) {
  Copie = false;
  Date = {};
  const std::string dossier = RepDossierCompta();
  const std::string rep = Dossier(Document);
  if (MemeRepertoire(rep, dossier)) return std::string();
  if (!MemeRepertoire(rep, ParametrageCommun().RepEtat) && !MemeRepertoire(rep, DataModuleBDDPlaq().RepertoirePlaquettePerso()))
    return Format("Modification du document \"%s\".", Document);
  const std::string nom = fs::path(Document).filename().string();
  std::string copie = KELFichier::TrouverSansCasse((fs::path(dossier) / nom).string());
  std::error_code ec;
  if (!KELFichier::Existe(copie)) {
    copie = (fs::path(dossier) / nom).string();
    fs::copy_file(Document, copie, fs::copy_options::skip_existing, ec);
    if (ec) throw EGestion(Format("Impossible de copier le document \"%s\" dans le répertoire du dossier !", Document));
    Copie = true;
  }
  // Read after the copying and before any typing, because it is the reference that
  // TerminerInteractionDocument compares the file with.
  Date = fs::last_write_time(copie, ec);
  Document = copie;
  return "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours.";
}

bool TerminerInteractionDocument(std::string& Document, bool Copie, fs::file_time_type Date, const std::string& Millesime) {
  if (!MemeRepertoire(Dossier(Document), RepDossierCompta()) || !KELFichier::Existe(Document) || Date == fs::file_time_type{})
    return false;
  std::error_code ec;
  // Any difference in the date counts as an edit, an earlier date included. The content is not
  // compared, so a save that alters only the date also keeps the copy.
  if (fs::last_write_time(Document, ec) != Date) return true;
  // Reached only with an unchanged file. Without Copie, the dossier had the file before the
  // typing, so it must not be removed.
  if (Copie) Document = RetrouverDocumentOrigine(Document, Millesime, "");
  return false;
}

void AbandonnerCopieCommentaire(std::string& Rep, const std::string& Fichier, const std::string& Source,
                                const std::string& Millesime) {
  // No Copie flag is received here, so the caller must come only when PreparerModifCommentaire set
  // its own; otherwise a file the dossier already had would be deleted. Rep must still be the
  // dossier's folder on entry.
  Rep = Dossier(RetrouverDocumentOrigine((fs::path(Rep) / Fichier).string(), Millesime, Dossier(Source)));
}

// The row is found before Edit, so a missing order throws without leaving the table in edit mode.
// An ordinary stamp changes TAM_CODE alone: Imprime is not written and the result is false.
bool AppliquerTamponApercu(TKELTable& Selection, int32_t Indice, const std::string& Tampon, bool& Imprime) {
  if (!Selection.Locate("TES_ORDRE", {Variant(Indice)}, 0))
    throw EGestion(Format("Etat d'ordre n°%d non trouvé !", Indice));
  Selection.Edit();
  Selection.FieldByName("TAM_CODE").SetAsString(Tampon);
  bool repaginer = false;
  if (Tampon == "#NA" || Tampon == "#NS" || Tampon.empty()) {
    const bool imprime = Tampon.empty();
    // 0 pages makes CalculerPagination count nothing for the document, and -1 goes back to its
    // real count. A page count set earlier does not return when the stamp is cleared.
    Selection.FieldByName("TES_NB_PAGES").SetAsInteger(imprime ? -1 : 0);
    Selection.FieldByName("TES_SELECT").SetAsBoolean(imprime);
    Selection.FieldByName("TES_SOMMAIRE").SetAsBoolean(imprime);
    Imprime = imprime;
    repaginer = true;
  }
  Selection.Post();
  return repaginer;
}

namespace {

// The k-th document listed in the summary, from the second document of the list; null when none.
const TDocumentApercu* EntreeSommaire(const TContexteChampsPlaquette& C, int32_t k) {
  int32_t n = 0;
  for (size_t i = 1; i < C.Documents.size(); ++i) {
    const TDocumentApercu& d = C.Documents[i];
    // A document left out takes no rank. If the list holds a first document, A, B outside the
    // summary, then C, rank 1 is A and rank 2 is C. A rank of 0 or less matches nothing.
    if (!d.Sommaire || (C.SeulsImprimes && !d.Imprime)) continue;
    if (++n == k) return &d;
  }
  return nullptr;
}

std::string LibelleSection(const TContexteChampsPlaquette& C, int Niveau) {
  const std::string& code = C.Sections[Niveau];
  if (code.empty()) return "(*) TOUS";
  return C.LibellesSections[Niveau].empty() ? code : C.LibellesSections[Niveau];
}

}  // namespace

// True means that the code belongs to the booklet, even when Valeur stays empty because a
// condition is not met or a datum is lacking.
bool ValeurChampPlaquette(const std::string& Code, const TContexteChampsPlaquette& C, std::string& Valeur) {
  Valeur.clear();
  int32_t k = 0;
  if (Code == "TITRE") {
    Valeur = C.TitreCourant;
  } else if (Code.rfind("N°P", 0) == 0 || Code.rfind("N°E", 0) == 0) {
    // The size is taken from the literal because "°" can occupy more than one byte, so the prefix
    // need not count 3.
    const size_t prefixe = std::string("N°P").size();
    // A summary field falls back to empty on any fault.
    if (!TryStrToInt(Code.substr(prefixe), k)) return true;
    const TDocumentApercu* d = EntreeSommaire(C, k);
    if (d == nullptr) return true;
    if (Code.rfind("N°E", 0) == 0) {
      if (d->EstEtat) Valeur = d->Libelle;
    } else if (d->Tampon == "#NA" || d->Tampon == "#NS") {
      Valeur = C.Tampons.ValeurCle(d->Tampon);
    } else if (d->PremierePage >= 0 && d->NbPages >= 0) {
      Valeur = std::to_string(d->PremierePage);
    }
  } else if (Code == "CONTROLE_FAUX_1") {
    if (C.ForcerPassage || C.ControleBloquant) Valeur = "CONTROLE BLOQUANT !";
  } else if (Code == "CONTROLE_FAUX_2") {
    if (C.ForcerPassage || C.ControleBloquant) Valeur = "#";
  } else if (Code == "PRORATISE") {
    if (C.Proratiser) Valeur = Format("N.B. : variation relative proratisée sur %s mois", C.NbMois);
  } else if (Code == "PRO_N" || (Code.size() == 6 && Code.rfind("PRO_N", 0) == 0 && Code[5] >= '1' && Code[5] <= '4')) {
    const size_t periode = Code.size() == 5 ? 0 : static_cast<size_t>(Code[5] - '0');
    long double v = 1;
    int32_t mois = 0;
    // With NbMois 12 and a period of 9 months the factor is 12 / 9, about 1.33. PRO_N reads period
    // 0, PRO_N1 to PRO_N4 periods 1 to 4. Without proration, or with a missing period, an
    // unreadable NbMois or a period of no length, it stays 1.
    if (C.Proratiser && periode < C.Periodes.size() && TryStrToInt(Trim(C.NbMois), mois)) {
      const int32_t duree = KELDateHeure::NbMoisPeriode(C.Periodes[periode].first, C.Periodes[periode].second);
      if (duree > 0) v = static_cast<long double>(mois) / duree;
    }
    Valeur = FloatToStr(v);
  } else if (Code == "ANA_N1" || Code == "ANA_N2" || Code == "ANA_N3") {
    Valeur = C.Sections[Code[5] - '1'];
  } else if (Code == "ANA_LIB1" || Code == "ANA_LIB2" || Code == "ANA_LIB3") {
    const int niveau = Code[7] - '1';
    // With NiveauxAna 2, ANA_LIB1 and ANA_LIB2 are filled and ANA_LIB3 stays empty. The first
    // level depends on Analytique alone.
    if (C.Analytique && (niveau == 0 || (niveau == 1 && C.NiveauxAna >= 2) || (niveau == 2 && C.NiveauxAna >= 3)))
      Valeur = LibelleSection(C, niveau);
  } else if (Code == "CAB_NOM") {
    if (C.RaisonSocialeCabinet) Valeur = C.NomCabinet;
  } else if (Code == "MISSION") {
    Valeur = C.Mission;
  } else if (Code == "NB_PAGES_TOTAL") {
    if (!C.Documents.empty()) {
      const TDocumentApercu& d = C.Documents.back();
      // Pages before the last document plus its own: 12 and 3 give 15. When the pages before are
      // not known, only its own count.
      Valeur = std::to_string(d.PagesAvant == -1 ? d.NbPages : d.PagesAvant + d.NbPages);
    }
  } else if (Code == "CODE_REGROUP") {
    Valeur = C.Regroupement;
  } else if (Code == "#") {
    Valeur = C.Indice;
  } else if (Code == "MILLESIME") {
    Valeur = C.Millesime;
  } else if (Code == "MILLESIME_M1") {
    if (TryStrToInt(C.Millesime, k)) Valeur = std::to_string(k - 1);
  } else if (Code == "MILLESIME_C") {
    if (C.Millesime.size() >= 4) Valeur = C.Millesime.substr(3, 1);
  } else if (Code.rfind("LIB_COL_", 0) == 0) {
    // At most two characters are read after the prefix, as in LIB_COL_3 or LIB_COL_12; anything
    // that is not a number gives "#REF".
    const std::string n = Trim(Code.substr(8, 2));
    Valeur = TryStrToInt(n, k) ? LibelleColonneDetail(C.StructureDetail, k) : std::string("#REF");
  } else {
    return false;
  }
  return true;
}

}  // namespace kel
