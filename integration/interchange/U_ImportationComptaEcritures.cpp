// The entry reader of the accounting importer: an entry of the interchange file (a "2" line, or an "H" line
// for an entry of a closed exercise, and every line after it up to a "3" line) is built in one entry
// generator with the generator's checks off and stored with one Valider; an entry whose lines do not balance
// gets a balancing line on the suspense account "471". The sub-records of the entry (due dates, approvals,
// notes, URLs, analytic splits, free fields, VAT splits of treasury lines) are in
// U_ImportationComptaEcrituresAnnexes.cpp, with the document records.
//
// Guarantees: a line of the entry that fails is reported ("ligne %d: %s") and skipped, the rest of the entry
// is stored; only the three header errors leave ImporterEcriture (the driver reports them). When the
// function returns, the input stands on the closing "3" line (or at its end). Values of the file reach SQL
// only as bound values of the data module's tables or as literals of the SQL-literal helpers. What the loop holds
// stays flat with the file's length: every few hundred entries the data module's entry tables drop the rows already
// stored and the side records the generators queued for them are written (AllegerTablesEcritures).
// In the commons' synchronised mode (PAR_GENECR_LOCAL) the entries are built by the synchronised generators in
// their memory tables and handed to a background mapper every EcrituresParSynchronisation entries; the pass
// after the entries waits for the last hand-over.
#include "integration/interchange/U_ImportationComptaEcritures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "data/KELBdd.h"
#include "data/TKELDALException.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcritureHisto.h"
#include "entries/engine/GenererEcritureHistoLocale.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/MontantMonetaire.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

// ---- Small readers shared with the sub-records ------------------------------------------------------------------

TTraceCoupee::TTraceCoupee() : FEtat(KELLog::EstActive()) { KELLog::Desactiver(); }
TTraceCoupee::~TTraceCoupee() { KELLog::DefinirSiActive(FEtat); }

namespace {

// The value of digits only (at most 18 of them), as StrToInt64 reads it; false for any other text.
bool ChiffresSeuls(std::string_view Texte, int64_t& Valeur) {
  if (Texte.empty() || Texte.size() > 18) return false;
  int64_t v = 0;
  for (const char c : Texte) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  Valeur = v;
  return true;
}

// The characters of INT_EIC padded on the right with blanks to 10: the field is read as text, so its accented
// letters are single characters here, as the revision assistant wrote them.
std::u32string CaracteresEIC(const std::string& Eic) {
  std::u32string c;
  for (size_t pos = 0; pos < Eic.size();) c += utf8::Lire(Eic, pos);
  if (c.size() < 10) c.append(10 - c.size(), U' ');
  return c;
}

// The entry's revision mark: characters 2, 1 and 4 as 16-bit codes, in 32-bit arithmetic that wraps.
int32_t MarqueEIC(const std::u32string& Eic) {
  const auto code = [&Eic](size_t i) { return static_cast<uint32_t>(Eic[i] & 0xFFFF); };
  return static_cast<int32_t>(code(1) * 16777216u + code(0) * 65536u + code(3));
}

}  // namespace

Currency MontantCentiemes(const std::string& Valeur) {
  // Most amounts are digits alone, which the decoding gives back as they are.
  int64_t chiffres = 0;
  if (ChiffresSeuls(Valeur, chiffres)) return Currency::DepuisBrut(chiffres * 100);
  return Currency::DepuisBrut(StrToInt64(TImportationComptaVelta::DecoderMontant(Valeur)) * 100);
}

TDateTime DateAAMMJJ(const std::string& Valeur) {
  if (Valeur.size() < 6) throw EConvertError(Format("'%s' n'est pas une date correcte", Valeur));
  // Six digits, as the file writes its dates: the parts are read in place.
  int64_t chiffres = 0;
  if (ChiffresSeuls(std::string_view(Valeur).substr(0, 6), chiffres)) {
    const int aa = static_cast<int>(chiffres / 10000);
    return EncodeDate(aa < 81 ? 2000 + aa : 1900 + aa, static_cast<int>(chiffres / 100 % 100),
                      static_cast<int>(chiffres % 100));
  }
  const int aa = StrToInt(Valeur.substr(0, 2));
  return EncodeDate(aa < 81 ? 2000 + aa : 1900 + aa, StrToInt(Valeur.substr(2, 2)), StrToInt(Valeur.substr(4, 2)));
}

namespace {

// The "yyyymmdd" date of a field when it is an integer other than "00000000"; else 0.
TDateTime DateAAAAMMJJ(const std::string& Valeur) {
  int64_t chiffres = 0;
  if (Valeur.size() == 8 && ChiffresSeuls(Valeur, chiffres)) {
    TDateTime d = 0;
    if (chiffres == 0 || !TryEncodeDate(static_cast<int>(chiffres / 10000), static_cast<int>(chiffres / 100 % 100),
                                        static_cast<int>(chiffres % 100), d))
      return 0;
    return d;
  }
  const std::string v = Trim(Valeur);
  if (v.size() < 8 || v == "00000000" || !KELChaine::EstUnEntier(v)) return 0;
  TDateTime d = 0;
  if (!TryEncodeDate(StrToInt(Trim(v.substr(0, 4))), StrToInt(Trim(v.substr(4, 2))), StrToInt(Trim(v.substr(6, 2))), d))
    return 0;
  return d;
}

// The parts of a "yyyymmdd" field; an empty, zero or non-integer field counts as 18991230.
void PartiesDate(const std::string& Valeur, uint16_t& A, uint16_t& M, uint16_t& J) {
  // Eight digits, as the file writes its dates: the parts are read in place.
  int64_t chiffres = 0;
  if (Valeur.size() == 8 && Valeur != "00000000" && ChiffresSeuls(Valeur, chiffres)) {
    A = static_cast<uint16_t>(chiffres / 10000);
    M = static_cast<uint16_t>(chiffres / 100 % 100);
    J = static_cast<uint16_t>(chiffres % 100);
    return;
  }
  std::string v = Trim(Valeur);
  if (v.empty() || v == "00000000" || !KELChaine::EstUnEntier(v) || v.size() < 8) v = "18991230";
  A = static_cast<uint16_t>(StrToInt(Trim(v.substr(0, 4))));
  M = static_cast<uint16_t>(StrToInt(Trim(v.substr(4, 2))));
  J = static_cast<uint16_t>(StrToInt(Trim(v.substr(6, 2))));
}

bool Commence(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// Entries stored between two flushes of the entry tables' rows: the memory they hold stays below a few
// megabytes, and the reopening (a few field definitions) costs nothing next to the entries' inserts.
constexpr int32_t EcrituresParAllegement = 500;

// A quantity field: a "-" anywhere makes it negative, "." "," "-" are dropped, the digits count ten-thousandths.
Currency Quantite(const std::string& Valeur) {
  int64_t chiffres = 0;
  if (ChiffresSeuls(Valeur, chiffres)) return Currency::DepuisBrut(chiffres);
  std::string v;
  for (char c : Valeur)
    if (c != '.' && c != ',' && c != '-') v += c;
  const Currency q = Currency::DepuisBrut(StrToInt64(TImportationComptaVelta::DecoderMontant(v)));
  return Valeur.find('-') != std::string::npos ? -q : q;
}

}  // namespace

void TImportationComptaVelta::TEtatEcriture::LirePositions() const {
  Positions = Importateur->PositionsStructure(Structure);
  PositionsLues = true;
}

std::string TImportationComptaVelta::TEtatEcriture::Champ(TNomChamp Nom) const {
  const TPositionsLigne* const positions = PositionsStructure();
  if (positions == nullptr) return std::string();
  // The layouts are built once for the process: a place found in one stays valid. The places are kept under the
  // layout's and the name's addresses in a table searched from the slot their hash gives to the next free one
  // (a few slots at most: a hundred names for a thousand slots); when the slots tried are all taken, the first
  // one is given over.
  struct TPlace {
    const TPositionsLigne* Positions;
    const char* Adresse;
    const TPositionLigne* Position;
  };
  constexpr size_t NbPlaces = 1024, Essais = 8;
  thread_local std::array<TPlace, NbPlaces> places{};
  const char* const nom = Nom.Texte();
  const auto adresse = [](const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); };
  const size_t premier = ((adresse(nom) ^ (adresse(positions) << 7)) * 0x9E3779B97F4A7C15ULL) >> (64 - 10);
  TPlace* place = &places[premier];
  for (size_t essai = 0; essai < Essais; ++essai) {
    TPlace& p = places[(premier + essai) % NbPlaces];
    if ((p.Adresse == nom && p.Positions == positions) || p.Adresse == nullptr) {
      place = &p;
      break;
    }
  }
  if (place->Adresse != nom || place->Positions != positions) {
    const auto position = positions->find(nom);
    *place = {positions, nom, position == positions->end() ? nullptr : &position->second};
  }
  if (place->Position == nullptr) return std::string();
  return LireChampRogne(*Ligne, *place->Position, Importateur->ConversionOEM());
}

std::string TImportationComptaVelta::TEtatEcriture::ChampNomme(const std::string& Nom) const {
  const TPositionsLigne* const positions = PositionsStructure();
  if (positions == nullptr) return std::string();
  const auto position = positions->find(Nom);
  if (position == positions->end()) return std::string();
  return LireChampRogne(*Ligne, position->second, Importateur->ConversionOEM());
}

// ---- Generators ---------------------------------------------------------------------------------------------

void TImportationComptaVelta::CreerGenerateurs() {
  if (!GE_NetNp1 && !GE_Histo && DataModuleBDDCommun().GenerationEcritureLocale()) {
    // Synchronised mode: the entries pile up in the generators' memory tables and are handed to their
    // mappers by lots (FermerEcriture) and at the end (ApresImportation), never one by one.
    auto g = std::make_shared<TGenererEcritureLocale>(TModeGenerationEcriture::tmgeMultiEcriture, FIndexDecroissant);
    g->SetFaireSynchronisation(false);
    g->SetImportIN(true);
    GE_NetNp1 = g;
    auto h = std::make_shared<TGenererEcritureHistoLocale>(TModeGenerationEcriture::tmgeMultiEcriture,
                                                          FIndexDecroissant);
    h->SetFaireSynchronisation(false);
    GE_Histo = h;
    return;
  }
  if (!GE_NetNp1) {
    auto g = std::make_shared<TGenererEcriture>();
    g->SetImportIN(true);
    GE_NetNp1 = g;
  }
  if (!GE_Histo) {
    // The history tables are only written: in search mode they keep just the rows of the last few hundred
    // entries (AllegerTablesEcritures frees them), not every history row of the dossier and of the file.
    auto h = std::make_shared<TGenererEcritureHisto>();
    h->SetTablesEnRecherche(true);
    GE_Histo = h;
  }
}

bool TImportationComptaVelta::GenerationSynchronisee() const {
  return dynamic_cast<TGenererEcritureLocale*>(GE_NetNp1.get()) != nullptr &&
         dynamic_cast<TGenererEcritureHistoLocale*>(GE_Histo.get()) != nullptr;
}

bool TImportationComptaVelta::CompteInterditSaisie(const std::string& Code) {
  TKELTable& compte = *DataModuleBDDCompta().TableCOMPTE();
  TIndexProvisoire index(compte, "PrimaryKey");
  return compte.FindKey({Variant(Trim(Code))}) && compte.FieldByName("CPT_INTERDIT_SAISIE").AsBoolean();
}

// ---- The entry --------------------------------------------------------------------------------------------------

void TImportationComptaVelta::ImporterEcriture(std::string& Ligne, bool Historique) {
  if (!GE_NetNp1 || !GE_Histo) CreerGenerateurs();
  if (!Historique && !TablesEcrituresAllegees) AllegerTablesEcritures();
  TEtatEcriture E;
  E.Importateur = this;
  E.Ligne = &Ligne;
  E.Historique = Historique;
  E.G = Historique ? GE_Histo.get() : GE_NetNp1.get();
  IGenererEcriture& G = *E.G;
  if (Historique) HistoriqueRepris = true;
  auto infos = std::make_shared<TInfosEIC>();

  G.SetControles(false);
  G.SetMAJBalance(FMajBalanceEnDirect);
  G.SetAnalytique(FRepAnalytique);
  if (!FMajBalanceEnDirect && (!Historique || CompteCree)) BalanceARafraichir = true;
  // The events hold the entry's marks only while it is read.
  struct TEvenements {
    IGenererEcriture* G = nullptr;
    ~TEvenements() {
      if (G == nullptr) return;
      G->SetSurAvantValiderECRITURE(nullptr);
      G->SetSurAvantValiderLIGNE_ECRITURE(nullptr);
    }
  } evenements;
  if (!Historique && dynamic_cast<TGenererEcriture*>(&G) != nullptr) {
    evenements.G = &G;
    G.SetSurAvantValiderECRITURE([infos](void*) { infos->MAJInfosEICEcriture(); });
    // The event's sender is the direct generator storing the line.
    G.SetSurAvantValiderLIGNE_ECRITURE(
        [infos](void* Generateur) { infos->MAJInfosEICLigneEcriture(*static_cast<TGenererEcriture*>(Generateur)); });
  }

  E.JnlCode = E.Champ("INT_JAL");
  if (E.JnlCode.empty()) throw EGestion("Le code journal ne peut être une chaîne vide !");
  const std::string jnlLu = E.JnlCode;
  NormaliserCodeImport(E.JnlCode);
  if (E.JnlCode.empty())
    throw EGestion(Format("Le code journal %s est invalide : aucun de ses caractères n'est permis, l'écriture n'est pas "
                          "reprise.",
                          jnlLu));

  const std::string tjl = E.Champ("INT_TJL");
  if (KELChaine::EstUnEntier(tjl)) {
    E.Nature = StrToInt(tjl);
  } else {
    const int32_t nature = NatureJournalEcriture(E.JnlCode);
    E.Nature = nature >= 0 ? nature : 4;
  }
  CreerJournalEcritureSiAbsent(E.JnlCode, E.Nature);

  const std::string devise = E.Champ("INT_DEVISE");
  E.Monnaie = devise.empty() ? MonnaieDossier() : devise[0];
  if (E.Monnaie == 'F') throw EGestion("Impossible de remonter des lignes en Francs !");

  const std::string dat = E.Champ("INT_DAT");
  const TDateTime dateEntete = DateAAMMJJ(dat);
  int a = 0, m = 0, j = 0;
  DecodeDate(dateEntete, a, m, j);
  E.Annee = static_cast<uint16_t>(a);
  E.Mois = static_cast<uint8_t>(m);
  const TDateTime edition = DateEditionDefinitive();
  if (!Historique && dateEntete <= edition && DebutExercice() <= edition && edition <= FinExercice())
    throw EGestion("Impossible de remonter une écriture antérieure à la date d'édition définitive !");

  const std::u32string eic = CaracteresEIC(E.Champ("INT_EIC"));
  const std::string ext = E.Champ("INT_EXT");
  bool extourne = ext.empty() ? eic[2] == U'1' : ext == "O";
  std::string reference = E.Champ("INT_REF32");
  if (reference.empty()) reference = E.Champ("INT_REF");
  if (reference.empty()) {
    if (eic.compare(0, 2, U"C$") == 0) {
      for (const char32_t c : eic) utf8::Ajouter(reference, c);
    }
    if (eic.compare(0, 4, U"    ") != 0) infos->EcrEIC = MarqueEIC(eic);
  }
  const int32_t codeEIC = infos->EcrEIC;

  std::string ecrGed = E.Champ("INT_ECR_GED");
  const std::string picId = E.Champ("INT_DOC_PIC_ID");
  const std::string picStatut = E.Champ("INT_DOC_PIC_STATUT");
  TDateTime picDate = 0;
  const std::string picDt = E.Champ("INT_DOC_PIC_DT");
  if (!picDt.empty() && picDt != "00000000" && picDt.size() >= 8) {
    // A part that is no number, or no date (the zeros of a file without the document's date), gives 0;
    // read without raising, since most entries of such a file have it.
    int32_t an = 0, mois = 0, jour = 0, h = 0, n = 0, s = 0;
    const bool heure = picDt.size() >= 14;
    if (!TryStrToInt(picDt.substr(0, 4), an) || !TryStrToInt(picDt.substr(4, 2), mois) ||
        !TryStrToInt(picDt.substr(6, 2), jour) || !TryEncodeDate(an, mois, jour, picDate) ||
        (heure && (!TryStrToInt(picDt.substr(8, 2), h) || !TryStrToInt(picDt.substr(10, 2), n) ||
                   !TryStrToInt(picDt.substr(12, 2), s)))) {
      picDate = 0;
    } else if (heure) {
      picDate += (h * 3600 + n * 60 + s) / 86400.0;
    }
  }
  if ((ecrGed.empty() && Commence(reference, "RUZ")) || Commence(reference, "GED")) {
    ecrGed = reference;
    reference.clear();
  }
  E.DateEntete = dateEntete;
  E.Deplacee = !Historique && dateEntete < DebutExercice();
  if (E.Deplacee) {
    DecodeDate(DebutExercice(), a, m, j);
    E.Annee = static_cast<uint16_t>(a);
    E.Mois = static_cast<uint8_t>(m);
  }
  uint8_t statut = FStatutImport;
  if (reference == "@JAFO") {
    statut = 2;
    reference.clear();
  }
  const std::string typeFacture = E.Champ("INT_TYPE_FACT");
  const int32_t typeFact = typeFacture.empty() ? -1 : StrToInt(typeFacture);

  // An entry moved to the exercise start keeps its day, within that month's length: a 31st moved to a month of
  // 30 days is no date, and no lock or exercise end could be compared with it.
  const int jourEntete = std::min(StrToInt(dat.substr(4, 2)), static_cast<int>(KELDateHeure::NbJoursMois(E.Mois, E.Annee)));
  TDateTime dateEffective = 0;
  TryEncodeDate(E.Annee, E.Mois, jourEntete, dateEffective);

  // Locks: the first refused entry of a group reports, the later ones are refused silently.
  bool verrou = ErreurEcrJnlBoque;
  if (!verrou && !ImportType6) {
    TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
    TIndexProvisoire index(journal, "PrimaryKey");
    verrou = journal.FindKey({Variant(E.JnlCode)}) && !journal.FieldByName("JNL_DATE_BLOQ").IsNull() &&
             journal.FieldByName("JNL_DATE_BLOQ").AsDateTime() >= dateEffective;
  }
  const TDateTime blocage = DateBlocageEntreprise();
  if (!verrou) verrou = blocage >= dateEffective && BlocageEntrepriseActif();
  if (verrou) {
    if (!ErreurEcrJnlBoque) {
      if (blocage >= dateEffective)
        Signaler(Format("ligne %d: le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au ",
                        LigneSource(NumLgn)) +
                 FormatDateTime("dd/mm/yyyy", blocage) + Format(" sur le journal %s!", E.JnlCode));
      else
        Signaler(Format("ligne %d: Une écriture correspond à la date de blocage du journal %s!", LigneSource(NumLgn), E.JnlCode));
    }
    ErreurEcrJnlBoque = true;
    return;
  }
  if (FinExerciceNPlus(1) < dateEffective || EcritureSupANp1) {
    if (!EcritureSupANp1) Signaler(Format("ligne %d: La date d'écriture est supérieure à la fin d'exercice N+1 !", LigneSource(NumLgn)));
    EcritureSupANp1 = true;
    return;
  }

  E.Extourne = extourne;
  E.Statut = statut;
  E.TypeFacture = typeFact;
  E.CodeEIC = codeEIC;
  E.Infos = infos.get();
  // The stamps of a dossier taken over are known before the entry starts: its header is stored with them (a
  // generator that cannot take them first queues them after the header).
  TGenererEcriture::TInfosEntete infosEntete;
  bool infosEnFile = false;
  if (DossierVide) {
    const std::string fec = E.Champ("INT_NUM_FEC");
    // Digits only, within an integer's range: the number they read as a real, without reading it so.
    int64_t numero = 0;
    if (ChiffresSeuls(fec, numero) && numero <= INT32_MAX)
      infosEntete.NFec = static_cast<int32_t>(numero);
    else
      infosEntete.NFec = KELChaine::EstUnEntierFlottant(fec) ? static_cast<int32_t>(StrToFloat(fec)) : 0;
    PartiesDate(E.Champ("INT_DATE_VAL"), infosEntete.AVa, infosEntete.MVa, infosEntete.JVa);
    PartiesDate(E.Champ("INT_DATE_SAI"), infosEntete.ASa, infosEntete.MSa, infosEntete.JSa);
    int aj = 0, mj = 0, jj = 0;
    DecodeDate(Now(), aj, mj, jj);
    infosEntete.AnneeDuJour = static_cast<uint16_t>(aj);
    infosEntete.MoisDuJour = static_cast<uint16_t>(mj);
    infosEntete.JourDuJour = static_cast<uint16_t>(jj);
    infosEntete.CollVal = E.Champ("INT_COL_VAL");
    infosEntete.CollSai = E.Champ("INT_COL_SAI");
    infosEntete.CodeCollaborateurEnCours = CodeCollaborateur();
    if (auto* direct = dynamic_cast<TGenererEcriture*>(&G))
      direct->DefinirInfosEntete(infosEntete);
    else
      infosEnFile = true;
  }
  OuvrirGroupeEcritures();
  const int32_t ligneDebut = NumLgn;
  E.LigneDebut = ligneDebut;
  if (FBlocGroupe) FPositionAvantEcriture = PositionBloc();
  // From its header on, an entry that fails leaves nothing of it in a group: its level is undone.
  struct TAbandon {
    IGenererEcriture* G;
    TImportationComptaVelta* Importateur;
    ~TAbandon() {
      if (G == nullptr) return;
      // An account or a journal the entry created may go with it.
      Importateur->OublierComptesEtJournauxConnus();
      try {
        AbandonnerEcriture(*G);
      } catch (const std::exception& e) {
        KELLog::Signaler("Erreur à l'abandon de l'écriture : " + MessageException(e));
      }
    }
  } abandon{&G, this};
  {
    TTraceCoupee trace;
    G.InitEcriture(E.Annee, E.Mois, E.Monnaie, E.JnlCode, extourne, reference, ecrGed,
                   StatutEcritureDepuisEntier(statut), typeFact, codeEIC);
  }
  // The split bounds the lines of one entry: a file of many small entries never reaches it.
  NbLigIN = 0;
  if (!picId.empty()) {
    TLigneStatutPA pa;
    pa.ECR_CODE = G.GetEcriture().ECR_CODE;
    const std::string ged = E.Champ("INT_ECR_GED");
    const size_t pv = ged.find(';');
    int32_t daa = 0;
    if (pv != std::string::npos && !TryStrToInt(ged.substr(pv + 1), daa)) daa = 0;
    pa.SP_DAA_ID = daa;
    pa.SP_DOC_PIC = picId;
    pa.SP_DATE = picDate;
    if (!TryStrToInt(picStatut, pa.SP_STATUT)) pa.SP_STATUT = 0;
    pa.EstHisto = Historique;
    G.AjouterStatutPA(pa);
  }
  if (infosEnFile) {
    G.AjouterInfosEcriture(G.GetEcriture().ECR_CODE, infosEntete.NFec, infosEntete.AVa, infosEntete.MVa, infosEntete.JVa, infosEntete.ASa,
                           infosEntete.MSa, infosEntete.JSa, infosEntete.AnneeDuJour, infosEntete.MoisDuJour, infosEntete.JourDuJour,
                           infosEntete.CollVal, infosEntete.CollSai, infosEntete.CodeCollaborateurEnCours);
  }

  // The lines, up to the closing "3" line or the end of the input.
  std::string ligne = Ligne;
  E.Ligne = &ligne;
  // The file ends inside a line of the entry: its lines after that one are not in the file.
  bool coupee = false;
  while (true) {
    std::string erreur;
    try {
      if (ContientCRIsole(ligne)) throw EGestion(MessageCRIsole);
      if (LigneCoupee(ligne)) {
        coupee = true;
        throw EGestion(MessageLigneCoupee);
      }
      LireLigneEcriture(E, ligne);
    } catch (const EDefaillanceStockage&) {
      // Every later line would fail the same way: the run stops at this one.
      throw;
    } catch (const EEchecSynchronisation&) {
      // A mapper's failure (raised by the generator's next code lookup): the run stops here too.
      throw;
    } catch (const EFinProcessus&) {
      // The process is ending (the accounting service gone): every later line would be refused the same way.
      throw;
    } catch (const std::exception& e) {
      erreur = MessageException(e);
      if (erreur.empty()) erreur = e.what();
    } catch (...) {
      erreur = "Erreur inconnue";
    }
    const int32_t numero = NumLgn;
    // The line kept for the report of its error only: the next line takes its place.
    const std::string lue = erreur.empty() ? std::string() : ligne;
    ++NbLignesImport;
    if (Historique)
      ++NbLigneHisto;
    else
      ++NbLigneEcrExercice;
    const bool suite = LireLigneSuivante(ligne);
    if (!erreur.empty() && FErreurs != nullptr) {
      ++NbLgnErreur;
      ListeErr.push_back(Format("ligne %d: %s", LigneSource(numero), erreur));
      KELLog::Signaler(Format("ligne %d:", numero) + erreur);
      KELLog::Signaler(pagescode::DepuisOEM(lue));
    }
    // A damaged line that begins with "3" is no closing line: it is named as a line of the entry.
    if (!suite || (!ligne.empty() && ligne[0] == '3' && !ContientCRIsole(ligne))) break;
  }
  Ligne = ligne;
  // Balanced on the waiting account it would hold amounts the file never gave: nothing of it is stored.
  if (coupee)
    throw EGestion(Format("L'écriture de la ligne %d n'est pas reprise : le fichier est coupé avant sa fin.",
                          LigneSource(ligneDebut)));
  E.Ligne = &Ligne;
  // The entry's lines as the dossier holds them: its due dates, notes and other sub-records are lines of the
  // file only. Outside a group the entry is stored as it closes.
  if (!FGroupeEcritures && !FBlocGroupe) NoterEcrituresAEnregistrer(1);
  const int32_t lignesStockees = FermerEcriture(E);
  abandon.G = nullptr;
  if (FGroupeEcritures || FBlocGroupe) {
    // Stored with its group, once the group is committed.
    ++FEcrituresGroupe;
    FLignesGroupe += lignesStockees;
    FLigneGroupe = NumLgn;
    if (FBlocGroupe) FEcrituresBloc.push_back({PositionBloc(), lignesStockees, ligneDebut, NumLgn});
    // A block that lost orders takes no more: its end reports what the server has.
    const bool echec = FBlocGroupe && DataModuleBDDCompta().DatabaseD_COMPTA().Moteur()->BlocEnEchec();
    if (echec || FEcrituresGroupe >= EcrituresParTransaction || BlocGroupePlein()) ValiderGroupeEcritures();
  } else {
    NoterEcrituresEnregistrees(1, lignesStockees, NumLgn);
  }
  if (++EcrituresDepuisAllegement >= EcrituresParAllegement) AllegerTablesEcritures();
}

// ---- The group of entries committed together ----------------------------------------------------------------

int32_t TImportationComptaVelta::EcrituresParTransactionParDefaut() {
  const int32_t reglage = ParametrageCommun().ImportEcrituresParTransaction;
  return reglage > 0 ? reglage : 250;
}

void TImportationComptaVelta::OuvrirGroupeEcritures() {
  if (FGroupeEcritures || FBlocGroupe || EcrituresParTransaction <= 1 || GenerationSynchronisee() ||
      KELModal::OperateurPresent())
    return;
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  TKELDAL* moteur = base.Moteur();
  if (moteur == nullptr || moteur->NiveauxTransactionEcriture() > 0) return;
  const bool transaction = moteur->TransactionEcritureDisponible();
  if (!transaction && (moteur->OrdresParEnvoiBloc() == 0 || moteur->BlocTransactionnelActif())) return;
  // The revision marks read before the group's first write (over the service, before its block).
  DataModuleBDDCompta().DebuterGroupeRevision();
  struct TRevision {
    bool Garder = false;
    ~TRevision() {
      if (!Garder) DataModuleBDDCompta().TerminerGroupeRevision();
    }
  } revision;
  // Taken before, never within: another program holding it would wait on the group's locks while the group
  // waits on it.
  if (FMajBalanceEnDirect) {
    SemaphoreCompta().Activer(SemaphoreMAJBalance, false);
    FSemaphoreGroupe = true;
  }
  if (transaction) {
    FGroupeEcritures = std::make_unique<TTransactionEcriture>(base);
    if (!FGroupeEcritures->Ouverte()) {
      FGroupeEcritures.reset();
      if (std::exchange(FSemaphoreGroupe, false)) SemaphoreCompta().Desactiver(SemaphoreMAJBalance);
      return;
    }
  } else {
    try {
      FBlocGroupe = std::make_unique<TBlocEcriture>(TBlocEcriture::SurBase(base, false));
    } catch (...) {
      if (std::exchange(FSemaphoreGroupe, false)) SemaphoreCompta().Desactiver(SemaphoreMAJBalance);
      throw;
    }
  }
  FEcrituresGroupe = FLignesGroupe = 0;
  FEcrituresBloc.clear();
  revision.Garder = true;
}

size_t TImportationComptaVelta::PositionBloc() const {
  const TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  return moteur != nullptr ? moteur->OrdresBlocEnvoyes() + moteur->OrdresBlocEnAttente() : 0;
}

bool TImportationComptaVelta::BlocGroupePlein() const {
  if (!FBlocGroupe) return false;
  const TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  const size_t envoi = moteur != nullptr ? moteur->OrdresParEnvoiBloc() : 0;
  if (envoi == 0) return false;
  // The next entry is taken as large as this one.
  const size_t ecriture = PositionBloc() - FPositionAvantEcriture;
  return moteur->OrdresBlocEnAttente() + ecriture > envoi;
}

void TImportationComptaVelta::ValiderGroupeEcritures() {
  if (!FGroupeEcritures && !FBlocGroupe) return;
  std::unique_ptr<TTransactionEcriture> groupe = std::move(FGroupeEcritures);
  std::unique_ptr<TBlocEcriture> bloc = std::move(FBlocGroupe);
  const int32_t ecritures = std::exchange(FEcrituresGroupe, 0), lignes = std::exchange(FLignesGroupe, 0);
  const std::vector<TEcritureBloc> ecrituresBloc = std::exchange(FEcrituresBloc, {});
  struct TFin {
    bool Semaphore;
    ~TFin() {
      DataModuleBDDCompta().TerminerGroupeRevision();
      if (Semaphore) SemaphoreCompta().Desactiver(SemaphoreMAJBalance);
    }
  } fin{std::exchange(FSemaphoreGroupe, false)};
  // A failure to commit undoes the group and reaches the caller: nothing of it is counted as stored. A block's
  // failure loses the orders from its failed call on: the entries sent whole before it are stored.
  try {
    if (ecritures > 0) NoterEcrituresAEnregistrer(ecritures);
    if (groupe)
      groupe->Valider();
    else
      bloc->Terminer();
  } catch (...) {
    if (bloc) {
      const size_t envoyes = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur()->OrdresBlocEnvoyes();
      int32_t stockees = 0, lignesStockees = 0;
      for (const TEcritureBloc& e : ecrituresBloc) {
        if (e.Fin > envoyes) {
          FLigneGroupePerdu = e.LigneDebut;
          break;
        }
        ++stockees;
        lignesStockees += e.Lignes;
      }
      if (stockees > 0) NoterEcrituresEnregistrees(stockees, lignesStockees, ecrituresBloc[stockees - 1].LigneFin);
      // A call the service never answered may still have been stored by it: the report says which lines that
      // leaves uncertain, the interruption naming the first of them.
      if (stockees < static_cast<int32_t>(ecrituresBloc.size()))
        Signaler(Format("lignes %d à %d : écritures envoyées au service sans confirmation de sa part, le "
                        "dossier peut en contenir une partie",
                        ecrituresBloc[stockees].LigneDebut, ecrituresBloc.back().LigneFin));
      // The entries after are not in the dossier: the run stops here, whatever the failure.
      try {
        throw;
      } catch (const EFinProcessus&) {
        throw;
      } catch (const EDefaillanceStockage&) {
        throw;
      } catch (const std::exception& e) {
        throw EEchecSynchronisation(MessageException(e));
      }
    }
    throw;
  }
  if (ecritures > 0) NoterEcrituresEnregistrees(ecritures, lignes, FLigneGroupe);
}

void TImportationComptaVelta::AbandonnerEcriture(IGenererEcriture& G) {
  auto* direct = dynamic_cast<TGenererEcriture*>(&G);
  // What the group knew of the revision marks may have gone with the entry's writes: read again once they
  // are undone, here or already by the generator's validation that failed.
  if (direct != nullptr && (direct->AbandonnerTransactionEcriture() || direct->EcritureAbandonnee()))
    DataModuleBDDCompta().OublierGroupeRevision();
}

void TImportationComptaVelta::LireLigneEcriture(TEtatEcriture& E, const std::string& Ligne) {
  if (Ligne.empty()) return;
  switch (Ligne[0]) {
    case 'G':
      if (!TypeGOk && PremierPassGed) ConnecterGED();
      if (TypeGOk || DataModuleBDDCommun().ModeAccesClient()) ImporterDocumentGED(E, Ligne);
      return;
    case 'U':
      ImporterUrlEcriture(E, Ligne);
      return;
    case 'E':
      if (E.Nature != 3) ImporterEcheance(E, Ligne);
      return;
    case 'L':
      ImporterNoteEcriture(E, Ligne);
      return;
    default:
      break;
  }
  if (Commence(Ligne, "BAP")) {
    ImporterBAP(E, Ligne);
    return;
  }
  E.DefinirStructure("COMPTA_ENREG_TYPE_2");
  const std::string cpt = E.Champ("INT_CPT");
  if (cpt.empty() || cpt[0] == 'S') return;
  if (cpt[0] == 'X') {
    if (!E.AnalytiqueFaite) ImporterAnalytique(E, Ligne, cpt, E.Jour);
    return;
  }
  LireLigneGenerale(E, Ligne);
}

void TImportationComptaVelta::LireLigneGenerale(TEtatEcriture& E, const std::string& Ligne) {
  IGenererEcriture& G = *E.G;
  std::string cpt = E.Champ("INT_CPT");
  // Step 35, run for every general line, the adapted ones included.
  const auto controlerCompte = [&]() {
    const std::string c = CodeCompteOrigine(cpt);
    if (CompteEcritureInterditSaisie(c))
      AjouterAvertissement(Format("Le compte \"%s\" comporte des lignes mais il est non autorisé à la saisie !", c));
  };
  if (InfosAnalytique.AdapterGeneAna && cpt.size() >= 2) {
    const char c1 = cpt[0], c2 = cpt[1];
    if ((InfosAnalytique.RecupAna6 && c2 == '6') || (InfosAnalytique.RecupAna7 && c2 == '7') ||
        (InfosAnalytique.RecupAna12345 &&
         (std::string("123458").find(c2) != std::string::npos || c1 == 'C' || c1 == 'F'))) {
      controlerCompte();
      return;
    }
  }
  E.AnalytiqueFaite = false;

  std::string infosEic = E.Champ("INT_RESAZ");
  if (!infosEic.empty()) {
    E.Infos->EcrEIC = 0;
  } else {
    const std::u32string eic = CaracteresEIC(E.Champ("INT_EIC"));
    for (size_t i = 4; i < 10; ++i) utf8::Ajouter(infosEic, eic[i]);
    infosEic += E.Champ("INT_EICCCP");
  }
  E.Infos->LEInfosEIC = infosEic;

  {
    TTraceCoupee trace;
    if (cpt == "G40") {
      cpt = "G401";
      ++NbCpt40;
    } else if (cpt == "G41") {
      cpt = "G411";
      ++NbCpt41;
    }
    std::string erreur;
    ConvertirCompte(cpt, erreur, E.CompteDossier);
    if (!erreur.empty()) {
      AjouterAvertissement("Erreur Ligne " + std::to_string(LigneSource(NumLgn)) + " " + erreur);
      ConvertirCompte("471", erreur, E.CompteDossier);
    }
  }

  const std::string dat = E.Champ("INT_DAT");
  int jour = dat.size() >= 6 ? StrToInt(dat.substr(4, 2)) : 0;
  TDateTime dateLigne = 0;
  // The line of an entry moved to the exercise start is checked in the entry's own month: its day is moved too,
  // and a 31st is a date in March, not in April.
  int annee = E.Annee, mois = E.Mois;
  if (!E.Historique && E.Deplacee) {
    int j = 0;
    DecodeDate(E.DateEntete, annee, mois, j);
  }
  if (!TryEncodeDate(annee, mois, jour, dateLigne)) return;
  if (!E.Historique && (E.Deplacee || dateLigne < DebutExercice())) {
    if (FErreurs != nullptr)
      AjouterAvertissement(Format("La ligne d'écriture saisie initialement au %s sur le compte \"%s\" dans le journal "
                                  "\"%s\" est déplacée au premier jour de l'exercice !",
                                  FormatDateTime("dd/mm/yyyy", E.DateEntete), E.CompteDossier, E.JnlCode));
    int a = 0, m = 0;
    DecodeDate(DebutExercice(), a, m, jour);
  }
  E.Jour = static_cast<uint8_t>(jour);

  std::string piece = E.Champ("INT_PIE3");
  if (piece.empty()) piece = E.Champ("INT_PIE2");
  if (piece.empty()) piece = E.Champ("INT_PIE");
  const std::string facture = E.Champ("INT_FACT");
  if (!facture.empty()) {
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    KELBdd::EditerEnreg(parametre);
    parametre.FieldByName("PAR_NUM_FACT").SetAsString("O");
    KELBdd::ValiderOuAnnulerEnreg(parametre);
  }
  if (!E.Historique && NumeroPieceIncrementable(piece) && piece.compare(DerPiece[E.JnlCode]) > 0)
    DerPiece[E.JnlCode] = piece;
  std::string lib = E.Champ("INT_LIB2");
  if (Trim(lib).empty()) lib = E.Champ("INT_LIB");

  std::string lettrage = E.Champ("INT_LET_CODE");
  if (!lettrage.empty()) {
    if (utf8::Longueur(lettrage) >= 5) lettrage = utf8::Milieu(lettrage, 1, 4);
  } else {
    lettrage = E.Champ("INT_NLET");
  }
  bool partiel = false;
  if (E.Champ("INT_LET_PARTIEL") == "O") {
    partiel = !lettrage.empty() && LettragePartielAutorise();
    if (!partiel) lettrage.clear();
  }

  std::string unite1 = E.Champ("INT_UNI");
  if (unite1.empty()) unite1 = E.Champ("INT_QTU");
  const std::string unite2 = E.Champ("INT_UNI2");
  for (const std::string& u : {unite1, unite2})
    if (!u.empty() && ListeUnite.count(u) == 0) {
      const std::string t = KELValSQLJet::Instance().Texte(u);
      ListeInsertUnite.push_back("INSERT INTO UNITE (UN_CODE, UN_LIB) VALUES (" + t + ", " + t + ")");
      ListeUnite.insert(u);
    }

  const std::string rapdor = E.Champ("INT_RAPDOR");
  TDateTime rapprochement = 0;
  if (rapdor.size() >= 6 && rapdor != "000000") {
    const int annee = StrToInt(rapdor.substr(0, 4)), mois = StrToInt(rapdor.substr(4, 2));
    rapprochement = EncodeDate(annee, mois, KELDateHeure::NbJoursMois(mois, annee));
  }
  const std::string ancien = E.Champ("INT_ANCIEN");
  const TDateTime anciennete = (!ancien.empty() && ancien != "0000") ? DebutExercice() - StrToInt(ancien) : 0;

  std::string libCompte = E.Champ("INT_INT_50");
  if (libCompte.empty()) libCompte = E.Champ("INT_INT");
  CreerCompteEcritureSiAbsent(E.CompteDossier, libCompte);
  if (!lettrage.empty() && !EstCompteTiers(E.CompteDossier)) NoterCompteALettrer(E.CompteDossier);
  const bool letP1 = E.Champ("INT_LP1") == "*" && !lettrage.empty();

  const std::string longMt = E.Champ("INT_LONG_MT");
  const Currency montantLong = longMt.empty() ? Currency() : MontantCentiemes(longMt);
  const Currency montant = montantLong != Currency() ? montantLong : MontantCentiemes(E.Champ("INT_MT"));
  Currency debit, credit;
  const std::string dc = E.Champ("INT_DC");
  if (dc == "0") {
    debit = montant;
    E.Positif = E.ColonneDebit = true;
  } else if (dc == "1") {
    credit = montant;
    E.Positif = true;
    E.ColonneDebit = false;
  } else if (dc == "2") {
    debit = -montant;
    E.Positif = false;
    E.ColonneDebit = true;
  } else if (dc == "3") {
    credit = -montant;
    E.Positif = E.ColonneDebit = false;
  }

  std::string tva = E.Champ("INT_TVA");
  if (tva.empty() && EstCompteImmoChargeProduit(E.CompteDossier)) tva = CodeTVACompteEcriture(E.CompteDossier);
  const std::string reg = E.Champ("INT_REG");
  const char regl = (reg.empty() || reg == "0" || reg == "00") ? 'R' : reg[0];
  const std::string qte = E.Champ("INT_QTE");
  const Currency quantite1 = qte.empty() ? Currency() : Quantite(qte);
  Currency quantite2;
  const std::string qte2 = E.Champ("INT_QTE2");
  if (!qte2.empty() && unite1 != unite2)
    quantite2 = Quantite(qte2);
  else if (unite1 == unite2 && !unite1.empty())
    AjouterAvertissement("Erreur Ligne " + std::to_string(LigneSource(NumLgn)) +
                         " : La même unité est renseignée sur les deux quantités.");

  if (E.Monnaie == 'E') {
    E.Taux = 1;
  } else {
    std::string taux = E.Champ("INT_TAUX");
    if (!taux.empty()) {
      const char sep = FormatSettings().DecimalSeparator;
      std::replace(taux.begin(), taux.end(), '.', sep);
      std::replace(taux.begin(), taux.end(), ',', sep);
      E.Taux = taux.find(sep) != std::string::npos
                   ? StrToFloat(taux)
                   : static_cast<double>(StrToInt64(DecoderMontant(taux))) / 100000.0;
    } else {
      E.Taux = TauxParite(std::string(1, E.Monnaie), false, EncodeDate(E.Annee, E.Mois, E.Jour));
    }
  }
  const TDateTime dateTva = DateAAAAMMJJ(E.Champ("INT_DATE_TVA"));
  const std::string libre1 = ValeurChampLibre(E, Ligne, 1);
  const std::string libre2 = ValeurChampLibre(E, Ligne, 2);
  const TDateTime dateLet = ImportType6 ? DateAAAAMMJJ(E.Champ("INT_DATE_LET")) : 0;

  {
    TTraceCoupee trace;
    G.AjouterLigne(E.Jour, piece, facture, lib, lettrage, letP1, rapprochement, anciennete, debit, credit,
                   E.CompteDossier, 0, 0, 0, 0, regl, tva, quantite1, unite1, E.Champ("INT_CPT_TRF"),
                   E.Champ("INT_LE_GED"), E.Taux, dateTva, "", partiel, libre1, libre2, quantite2, unite2, dateLet,
                   infosEic, -1);
  }

  const char premier = E.CompteDossier.empty() ? ' ' : E.CompteDossier[0];
  if (premier == 'C' || premier == 'F')
    E.Categorie = premier;
  else if (Commence(E.CompteDossier, "40"))
    E.Categorie = 'F';
  else if (Commence(E.CompteDossier, "41"))
    E.Categorie = 'C';
  else
    E.Categorie = 'G';

  if (!E.Historique) {
    // The suppliers' setting, read from the same row, is asked of treasury entries only.
    const bool clients = SaisieEncaissementsClients();
    if (E.Nature == 3 && (clients || SaisieDecaissementsFournisseurs())) RepartirTVAEncaissement(E);
  }

  const std::string ech = E.Champ("INT_ECH");
  if (!ech.empty() && ech != "000000") {
    Currency montantEch = debit != Currency() ? debit : credit;
    if (EcheanceNegative(E)) montantEch = -montantEch;
    G.AjouterEcheance(G.GetNbLignes() - 1, DateAAMMJJ(ech), montantEch, 0, 0, 0, regl, false);
  }
  if (!E.Champ("INT_ANA1").empty() || !E.Champ("INT_LONG_ANA1").empty()) {
    ImporterAnalytique(E, Ligne, "X", E.Jour);
    E.AnalytiqueFaite = true;
  }
  if (!E.Historique && !lettrage.empty() && !partiel) {
    // Only the groups that do not balance yet are kept: one that comes back to zero is complete so far, and
    // a later line of it starts again from zero, which is the sum it had.
    const auto groupe = DictSoldeLettrage.try_emplace(ConcatenerCle(E.CompteDossier, lettrage)).first;
    groupe->second += G.ObtenirSoldePivot();
    if (groupe->second == Currency()) DictSoldeLettrage.erase(groupe);
  }
  ++NbLigIN;
  ScinderBordereau(E);
  controlerCompte();
}

bool TImportationComptaVelta::EcheanceNegative(const TEtatEcriture& E) {
  return (E.Categorie == 'C' && ((E.Nature == 2 && !E.ColonneDebit) || (E.Nature == 3 && E.ColonneDebit))) ||
         (E.Categorie == 'F' && ((E.Nature == 1 && E.ColonneDebit) || (E.Nature == 3 && !E.ColonneDebit)));
}

int32_t TImportationComptaVelta::FermerEcriture(TEtatEcriture& E) {
  IGenererEcriture& G = *E.G;
  const Currency solde = G.GetSolde();
  if (solde != Currency()) {
    ++NbLgnEquilibrage;
    // Named for the report with its line in the file the user gave.
    EcrituresReequilibrees.push_back(Format("    - écriture du journal %s de %02d/%04d (ligne %d) : %s au %s du compte 471",
                                            E.JnlCode, static_cast<int>(E.Mois), static_cast<int>(E.Annee),
                                            LigneSource(E.LigneDebut),
                                            MontantMonetaire(solde > Currency() ? solde : -solde),
                                            solde > Currency() ? "crédit" : "débit"));
    CreerCompteEcritureSiAbsent("471", "Compte d'attente");
    const int32_t derniere = G.GetNbLignes() - 1;
    double taux = 1;
    if (MonnaieDossier() != E.Monnaie) taux = E.Historique ? E.Taux : G.LLignes(derniere).LE_TAUX;
    const uint8_t jour = E.Historique ? 1 : G.LLignes(derniere).LE_JOUR;
    const Currency credit = solde > Currency() ? solde : Currency();
    const Currency debit = solde > Currency() ? Currency() : -solde;
    G._AjouterLigne(jour, "", "", "Rééquilibrage d'écriture", debit, credit, "471", "", taux, 0, 'R', Currency(), "",
                    "", "", false, Currency(), "", "");
  }
  const int32_t lignes = G.GetNbLignes();
  G.Valider(false);
  ++NbEcr;
  // The synchronised generator holds every entry since its last hand-over: a lot goes to a mapper in the
  // background every EcrituresParSynchronisation entries, its memory freed meanwhile.
  if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(&G); locale != nullptr && NbEcr >= EcrituresParSynchronisation) {
    Attente->SetTexte("Synchronisation du lot de 30 000 écritures...");
    locale->Synchroniser(true, 0, true);
    NbEcr = 0;
  }
  return lignes;
}

// ---- Memory of the entry tables ------------------------------------------------------------------------------

void TImportationComptaVelta::AllegerTablesEcritures() {
  // The synchronised generators write nothing through the data module's entry tables, and their mappers
  // write the dossier meanwhile on connections of their own: nothing to drop, no write block to hold.
  if (GenerationSynchronisee()) return;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& ecriture = *compta.TableECRITURE();
  TKELTable& lignes = *compta.TableLIGNE_ECRITURE();
  if (!TablesEcrituresAllegees) {
    ModeEcritureAvantAllegement = ecriture.ModeChargement();
    SauvEnCacheAvantAllegement = ecriture.SauvEnCache();
  } else {
    // The side records the generators queued for the entries already stored (infosEntete, links, notes, document
    // links, VAT splits) are keyed by their entry or line: written now rather than after the last entry,
    // they end the same in the dossier and their queues stop growing with the file.
    // Inside the group's block when one is open (its entries go with them).
    TBlocEcriture bloc = TBlocEcriture::SurBase(compta.DatabaseD_COMPTA(), true);
    ValiderGenerateurs();
    bloc.Terminer();
  }
  // The history entries written so far leave memory with the history generator's tables.
  if (auto* histo = dynamic_cast<TGenererEcritureHisto*>(GE_Histo.get())) histo->LibererTables();
  // The detail first, so that it never follows a closed master.
  lignes.Close();
  ecriture.Close();
  TablesEcrituresAllegees = true;
  EcrituresDepuisAllegement = 0;
  // A cached copy of a table's keys takes every row posted through any dataset of that table.
  compta.DatabaseD_COMPTA().SupprimerTableIndexEnCache(
      "ECRITURE, LIGNE_ECRITURE, HISTO_ECRITURE, HISTO_LIGNE_ECRITURE");
  ecriture.SetModeChargement(mcRecherche);
  ecriture.Open();
  lignes.FastOpen();
}

void TImportationComptaVelta::RetablirTablesEcritures() {
  if (!TablesEcrituresAllegees) return;
  TablesEcrituresAllegees = false;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& ecriture = *compta.TableECRITURE();
  TKELTable& lignes = *compta.TableLIGNE_ECRITURE();
  lignes.Close();
  ecriture.Close();
  ecriture.SetModeChargement(static_cast<TKELModeChargement>(ModeEcritureAvantAllegement));
  if (SauvEnCacheAvantAllegement) ecriture.SetSauvEnCache(true);
  // The headers open without their rows, which come at the table's first use; the detail opened then waits
  // for them too. Opened first, the detail would open its master with a plain opening, which loads every
  // header: nothing in the pass after the entries reads them, and the dossier holds the file's entries now.
  ecriture.FastOpen();
  lignes.FastOpen();
}

void TImportationComptaVelta::ApresInterruption() {
  // Called while the run reports its own failure: a second one is traced, never thrown over the first. The
  // whole entries of the group are kept (the one that failed was undone).
  try {
    ValiderGroupeEcritures();
  } catch (const std::exception& e) {
    KELLog::Signaler(MessageException(e));
  }
  try {
    RetablirTablesEcritures();
  } catch (const std::exception& e) {
    KELLog::Signaler(MessageException(e));
  }
}

// ---- Entries beyond 30 000 lines ------------------------------------------------------------------------------

void TImportationComptaVelta::ScinderBordereau(TEtatEcriture& E) {
  if (NbLigIN <= 30000) return;
  if (CompteAttente.empty()) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE LIKE \"471*\"");
    if (q->Eof()) {
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES(\"471\", \"Compte attente\", \"G\")");
      KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
      CompteAttente = "471";
    } else {
      CompteAttente = q->FieldByName("CPT_CODE").AsString();
    }
    // Known to the run as an account of the dossier: the balancing of an entry on "471" would add it again, and the
    // refused insert would lose that entry.
    ComptesConnus.insert(CompteAttente);
  }
  const Currency s = E.G->GetSolde();
  AjouterLigneReport(E, CompteAttente, "Report du bordereau d'import", -s);
  ReinitialiserEcriture(E, DataModuleBDDCommun().EnregDossier().DOS_MON_EX0);
  if (s != Currency())
    E.G->_AjouterLigne(E.Jour, "", "", "Report du bordereau d'import", s > Currency() ? s : Currency(),
                       s < Currency() ? -s : Currency(), CompteAttente, "", 1, 0, 'R', Currency(), "", "", "", false,
                       Currency(), "", "");
  NbLigIN = 1;
}

void TImportationComptaVelta::ReinitialiserEcriture(TEtatEcriture& E, char Monnaie) {
  const TDateTime d = DateAAMMJJ(E.Champ("INT_DAT"));
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  // The continuation of an entry moved to the exercise start is moved with it: dated before the exercise, it
  // would be refused and the rest of the entry lost.
  if (!E.Historique && E.Deplacee) {
    a = E.Annee;
    m = E.Mois;
  }
  TTraceCoupee trace;
  E.G->InitEcriture(a, static_cast<uint8_t>(m), Monnaie, E.JnlCode, false, "", "",
                    StatutEcritureDepuisEntier(E.Statut), E.TypeFacture, E.CodeEIC);
}

void TImportationComptaVelta::AjouterLigneReport(TEtatEcriture& E, const std::string& Compte,
                                                 const std::string& Libelle, Currency Montant) {
  const Currency debit = Montant > Currency() ? Montant : Currency();
  const Currency credit = Montant < Currency() ? -Montant : Currency();
  E.G->_AjouterLigne(E.Jour, "", "", Libelle, debit, credit, Compte, "", 1, 0, 'R', Currency(), "", "", "", false,
                     Currency(), "", "");
  if (E.G->GetNbLignes() >= 1) E.G->Valider(false);
}

}  // namespace kel
